/*
 * Checks that level files with unusable values are refused with an error that names the file and
 * the field. Each case writes a small asset folder of its own, starts the runtime on it and loads
 * the level, expecting either success or an AssetError with a given text. The first suite changes
 * one field of a level that otherwise loads; the second varies the list of holes of a level that
 * cuts. The folder must be complete before StartRuntime is called, which is why both fixtures
 * leave SetUp empty.
 */
#include "game/data/LevelData.h"
#include "platform/assets/AssetDatabase.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Game;
using ::testing::HasSubstr;

namespace {

// A level that plays, in a folder of its own with two metals and a mould; each case changes one
// field of it (or leaves the field out).
const std::vector<std::pair<std::string, std::string>> c_Level = {
    {"m_Active", "true"}, {"m_Order", "1"}, {"m_PouringCount", "2"}, {"m_BorderPrecision", "4"}, {"m_BorderHeight", "0.12"},
    {"m_Mould", "\"@Templates/Mould\""}, {"m_Object", "\"@Templates/Plate\""}, {"m_MouldYOffset", "0.0"}, {"m_HasCutting", "false"}, {"m_CuttingSpeed", "0.0"},
    {"m_HasBordering", "true"}, {"m_BorderingSpeed", "1.1"}, {"m_CameraPos", "[0, 2.5, -4]"},
};

// One change to c_Level. The value is raw JSON text, so a string brings its own quotes, and "null"
// writes a JSON null while nullptr drops the field altogether.
struct LevelCase {
    const char* field; // the field changed, and the one the error must name
    const char* value; // nullptr: the field is left out
    // Part of the expected error text; nullptr means the level must load.
    const char* message;
};

// GoogleTest finds this by its name and uses it to show the parameter; without it a failing case
// would be printed as raw bytes.
void PrintTo(const LevelCase& _Case, std::ostream* _Out) { *_Out << _Case.field << " = " << (_Case.value ? _Case.value : "(left out)"); }

// Joins the fields of c_Level into a JSON object, with the case's value in place of the usual one.
// A case whose field is not in c_Level would change nothing, so a new field has to be added there
// first.
std::string LevelWith(const LevelCase& _Case)
{
    std::string text = "{";
    for (const auto& [field, value] : c_Level) {
        if (field == _Case.field && !_Case.value) continue;
        // A size above 1 means a field already follows the opening brace. Testing this and not the
        // loop position keeps the commas right when the first field is the one left out.
        text += (text.size() > 1 ? ", \"" : "\"") + field + "\": " + (field == _Case.field ? _Case.value : value);
    }
    return text + "}";
}

// The object a level builds: a plate with a square start shape and what grinding its edge takes;
// a broken copy has one control point far away, which would make its outline billions of points
// long.
void WritePlate(const TestSupport::TempDir& _Assets)
{
    // Inside the JSON, "." refers to the object itself, "Start" and "Spot" to its children by
    // name, and "@" to another template, so renaming a child means changing its reference too. The
    // shape has twelve points, three to a side, with corners at the first, fourth, seventh and
    // tenth; _FarCorner is the seventh.
    const auto plate = [](const std::string& _Name, const std::string& _FarCorner) {
        return R"({"name": ")" + _Name + R"(", "components": [{"type": "MetalObject", "m_Mesh": ".", "m_Border": "."},
        {"type": "MetalObject_Mesh", "m_MeshFilter": ".", "m_MeshRenderer": ".", "m_StartShape": "Start", "m_PointOffset": 0.1, "m_InsertOffset": 0.14},
        {"type": "MetalObject_Border", "m_BorderDotLineRenderer": "@Templates/Line", "m_BorderRenderer": "@Templates/Line",
         "m_BorderToolPrefab": "@Templates/Grinder", "m_ObstacleSpots": ["Spot"]},
        {"type": "MeshFilter"}, {"type": "MeshRenderer"}], "children": [{"name": "Start", "components": [{"type": "BezierPath",
        "m_Points": [[0, 0], [0, 0.3], [0, 0.6], [0, 1], [0.3, 1], [0.6, 1], )" + _FarCorner + R"(, [1, 0.6], [1, 0.3], [1, 0], [0.6, 0], [0.3, 0]]}]},
        {"name": "Spot", "components": [{"type": "ObstacleSpot"}]}]})";
    };
    _Assets.Write("Templates/Plate.json", plate("Plate", "[1, 1]"));
    // The same plate with that corner two billion units out along x, so the two sides that meet
    // there become enormous.
    _Assets.Write("Templates/FarPlate.json", plate("FarPlate", "[2000000000, 1]"));
    _Assets.Write("Templates/Line.json", R"({"name": "Line", "components": [{"type": "LineRendererPlus"}]})");
    _Assets.Write("Templates/Grinder.json", R"({"name": "Grinder", "components": [{"type": "Animator"}]})");
}

} // namespace

class LevelChecks : public TestSupport::RuntimeFixture, public ::testing::WithParamInterface<LevelCase> {
protected:
    // Replaces the base set-up with nothing: the test starts the runtime itself, after its files
    // are written.
    void SetUp() override {}
    TestSupport::TempDir m_Assets;
};

// Writes the folder, loads the level and compares the error. Only Level01 lies in Levels, so an
// error from LoadAll can come from no other level.
TEST_P(LevelChecks, AValueOutOfRangeIsADataErrorNamingFileAndField)
{
    const LevelCase& c = GetParam();
    m_Assets.Write("Metals/Iron.json", "{}");
    // The second metal sets the upper limit for m_PouringCount: the cases expect "1 to 2", so
    // another metal here would change their messages.
    m_Assets.Write("Metals/Gold.json", "{}");
    m_Assets.Write("Templates/Mould.json", R"({"name": "Mould"})");
    WritePlate(m_Assets);
    m_Assets.Write("Levels/Level01.json", LevelWith(c));
    StartRuntime(m_Assets.Path());
    if (!c.message) {
        // 2 is the value in c_Level, so the case that loads must leave m_PouringCount alone.
        EXPECT_EQ(Resources::Load<LevelData>("Levels/Level01")->m_PouringCount, 2);
        return;
    }
    try {
        Resources::LoadAll<LevelData>("Levels");
        // Reached when loading throws nothing. FAIL records the failure and returns, so it does
        // not end up in the catch below.
        FAIL() << "no error for " << c.field << " " << (c.value ? c.value : "left out");
    } catch (const AssetError& error) {
        EXPECT_EQ(error.GetFile(), "Levels/Level01.json");
        EXPECT_EQ(error.GetField(), c.field);
        EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
}

// The first case repeats the value c_Level already has, which shows that the unchanged level loads
// and that each later error comes from its one change. That level also has a cutting speed of 0,
// accepted because it does not cut; with bordering turned off as well it has no phase left.
// 2000000000 still fits a 32-bit int, so it is the range that refuses it, and 1e39 is beyond the
// largest float (about 3.4e38), so it arrives as inf.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelChecks,
    ::testing::Values(LevelCase{"m_Order", "1", nullptr},
                      LevelCase{"m_PouringCount", "2000000000",
                                "2000000000 is out of range: 1 to 2 (each pour takes another metal, and the Metals folder holds 2)"},
                      LevelCase{"m_PouringCount", "-5", "-5 is out of range: 1 to 2"},
                      LevelCase{"m_PouringCount", "0", "0 is out of range"},
                      LevelCase{"m_PouringCount", "3", "3 is out of range"},
                      LevelCase{"m_BorderPrecision", "1", "1 is out of range: 2 to 32"},
                      LevelCase{"m_BorderPrecision", "100000", "out of range"},
                      LevelCase{"m_BorderHeight", "0", "0 is out of range: above 0, at most 1"},
                      LevelCase{"m_BorderHeight", "-0.12", "-0.12 is out of range"},
                      LevelCase{"m_Mould", "null", "every level pours into a mould"},
                      LevelCase{"m_Mould", nullptr, "every level pours into a mould"},
                      LevelCase{"m_Object", "null", "every level needs the template of its object"},
                      LevelCase{"m_Object", nullptr, "every level needs the template of its object"},
                      LevelCase{"m_Object", "\"@Templates/FarPlate\"", "the plate's start shape (m_StartShape) is"},
                      LevelCase{"m_Object", "\"@Templates/Mould\"", "the object's template has no MetalObject"},
                      LevelCase{"m_HasBordering", "false", "a level cuts, borders or both"},
                      LevelCase{"m_BorderingSpeed", "0", "at 0 or below the phase never ends"},
                      LevelCase{"m_MouldYOffset", "\"inf\"", "expected a finite number, got inf"},
                      LevelCase{"m_CameraPos", "[0, 1e39, -4]", "expected finite numbers, got [0, inf, -4]"}));

namespace {

// One list of holes and the outcome expected for it.
struct HoleCase {
    // Raw JSON, pasted into the level as it stands.
    const char* holes; // m_CuttingHoles of a level that cuts
    // The field the error must name, with the index of the hole at fault or without one for an
    // empty list; not read when the level loads.
    const char* field;
    const char* message; // nullptr: the level loads
};

void PrintTo(const HoleCase& _Case, std::ostream* _Out) { *_Out << _Case.holes; }

} // namespace

class HoleChecks : public TestSupport::RuntimeFixture, public ::testing::WithParamInterface<HoleCase> {
protected:
    void SetUp() override {}
    TestSupport::TempDir m_Assets;
};

// Writes a template for each kind of hole and a level that lists some of them. The holes and the
// plate's start shape use the same coordinates, the plate reaching from 0 to 1 on both axes.
TEST_P(HoleChecks, ACuttingLevelNeedsHolesWithPathsThatEncloseSomething)
{
    const HoleCase& c = GetParam();
    // Puts the points into a template whose CuttingHole takes its path from the BezierPath on the
    // same object. The closing text ends that component, the component list and the object, in
    // this order.
    auto hole = [](const char* _Points) {
        return std::string(R"({"name": "Hole", "components": [{"type": "CuttingHole", "m_Path": "."}, {"type": "BezierPath", "m_Points": )") +
               _Points + "}]}";
    };
    // One metal is enough here, because the level pours once.
    m_Assets.Write("Metals/Iron.json", "{}");
    m_Assets.Write("Templates/Mould.json", R"({"name": "Mould"})");
    // A square of side 0.5, and one of side 0.02 (length 0.08: two points).
    m_Assets.Write("Templates/Square.json", hole("[[0, 0], [0.5, 0], [0.5, 0], [0.5, 0], [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [0, 0]]"));
    // Two squares of side 0.3 inside the plate (a square of side 1), apart; one across the
    // middle, over a corner of each; one beside the plate.
    m_Assets.Write("Templates/Left.json", hole("[[0.1, 0.1], [0.4, 0.1], [0.4, 0.1], [0.4, 0.1], [0.4, 0.4], [0.4, 0.4], [0.4, 0.4], [0.1, 0.4], [0.1, 0.4], [0.1, 0.4], [0.1, 0.1], [0.1, 0.1]]"));
    // Left ends at 0.4 and Right begins at 0.6 on both axes, so 0.2 lies between them.
    m_Assets.Write("Templates/Right.json", hole("[[0.6, 0.6], [0.9, 0.6], [0.9, 0.6], [0.9, 0.6], [0.9, 0.9], [0.9, 0.9], [0.9, 0.9], [0.6, 0.9], [0.6, 0.9], [0.6, 0.9], [0.6, 0.6], [0.6, 0.6]]"));
    // Reaches from 0.3 to 0.7, overlapping Left between 0.3 and 0.4 and Right between 0.6 and 0.7.
    // The error names the earlier of the two in the list.
    m_Assets.Write("Templates/Middle.json", hole("[[0.3, 0.3], [0.7, 0.3], [0.7, 0.3], [0.7, 0.3], [0.7, 0.7], [0.7, 0.7], [0.7, 0.7], [0.3, 0.7], [0.3, 0.7], [0.3, 0.7], [0.3, 0.3], [0.3, 0.3]]"));
    // Right moved by 1 along x, which puts it wholly outside; its first point, (1.6, 0.6), is the
    // one in the message.
    m_Assets.Write("Templates/Beside.json", hole("[[1.6, 0.6], [1.9, 0.6], [1.9, 0.6], [1.9, 0.6], [1.9, 0.9], [1.9, 0.9], [1.9, 0.9], [1.6, 0.9], [1.6, 0.9], [1.6, 0.9], [1.6, 0.6], [1.6, 0.6]]"));
    // The handles lie on the corners, so the sides are straight and the length is 4 x 0.02 = 0.08,
    // too short for three points 0.05 apart.
    m_Assets.Write("Templates/Tiny.json", hole("[[0, 0], [0.02, 0], [0.02, 0], [0.02, 0], [0.02, 0.02], [0.02, 0.02], [0.02, 0.02], [0, 0.02], [0, 0.02], [0, 0.02], [0, 0], [0, 0]]"));
    // Has the CuttingHole but neither m_Path nor a BezierPath, unlike the Mould template, which
    // has no CuttingHole at all.
    m_Assets.Write("Templates/Pathless.json", R"({"name": "Hole", "components": [{"type": "CuttingHole"}]})");
    WritePlate(m_Assets);
    m_Assets.Write("Levels/Level01.json", std::string(R"({"m_PouringCount": 1, "m_BorderPrecision": 4, "m_BorderHeight": 0.12, "m_Mould": "@Templates/Mould",
        "m_Object": "@Templates/Plate",
        "m_HasCutting": true, "m_CuttingSpeed": 1.2, "m_CuttingHoles": )") + c.holes + "}");
    StartRuntime(m_Assets.Path());
    if (!c.message) {
        // The count belongs to the one case that loads, Left and Right; another such case would
        // have to list two holes as well.
        EXPECT_EQ(Resources::Load<LevelData>("Levels/Level01")->m_CuttingHoles.size(), 2u);
        return;
    }
    try {
        Resources::LoadAll<LevelData>("Levels");
        FAIL() << "no error for " << c.holes;
    } catch (const AssetError& error) {
        EXPECT_EQ(error.GetFile(), "Levels/Level01.json");
        EXPECT_EQ(error.GetField(), c.field);
        EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
}

// Where a case lists several holes, those before the one at fault are acceptable, so the index in
// the field shows that the error points at the right entry. Listing Left twice makes the second
// copy meet the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, HoleChecks,
    ::testing::Values(HoleCase{R"(["@Templates/Left", "@Templates/Right"])", nullptr, nullptr},
                      HoleCase{R"(["@Templates/Left", "@Templates/Left"])", "m_CuttingHoles[1]", "the hole meets m_CuttingHoles[0]"},
                      HoleCase{R"(["@Templates/Left", "@Templates/Right", "@Templates/Middle"])", "m_CuttingHoles[2]", "the hole meets m_CuttingHoles[0]"},
                      HoleCase{R"(["@Templates/Left", "@Templates/Beside"])", "m_CuttingHoles[1]", "the hole runs off the plate: its point (1.6, 0.6)"},
                      HoleCase{"[]", "m_CuttingHoles", "the level cuts (m_HasCutting) but lists no hole"},
                      HoleCase{R"(["@Templates/Square", null])", "m_CuttingHoles[1]", "expected a hole template, got none"},
                      HoleCase{R"(["@Templates/Pathless"])", "m_CuttingHoles[0]", "the hole has no path"},
                      HoleCase{R"(["@Templates/Mould"])", "m_CuttingHoles[0]", "the template has no CuttingHole"},
                      HoleCase{R"(["@Templates/Tiny"])", "m_CuttingHoles[0]", "0.08 long: a hole needs at least three points 0.05 apart"}));
