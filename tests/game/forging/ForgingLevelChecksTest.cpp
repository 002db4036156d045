// A level that lacks what its object, its forging or its passive phase needs is a data error
// naming the file and the field when it is read, and the game stops at once with that one line
// without touching the saved progress.

#include "game/data/LevelData.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/services/PreferenceStore.h"
#include "tests/support/ForgeProcess.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using namespace Game;
using ::testing::HasSubstr;

namespace {

// One level to write and the error it must give. The first three strings are pasted unchanged into
// Level01.json, so each must be a complete JSON value, quotes included: "[]" for no tools, or the
// quoted reference of a template.
struct ForgingLevelCase {
    const char* name;
    const char* tools;   // m_Tools of a level that forges
    const char* passive; // its m_PassiveObjects
    const char* object;  // its m_Object
    const char* field;   // nullptr: the level loads
    // Only a part of the error text. It is null along with the field when the level loads, and the
    // test returns before reading it.
    const char* message;
};

} // namespace

// The runtime fixture already brings the gtest base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
class ForgingLevelChecks : public TestSupport::RuntimeFixture, public ::testing::WithParamInterface<ForgingLevelCase> {
protected:
    // Left empty to keep the base's set-up from running: the test has to write its assets first
    // and then starts the runtime on their folder itself.
    void SetUp() override {}
    TestSupport::TempDir m_Assets;
};

// Every case writes the same templates, tools and metals, sound and faulty alike, and differs only
// in what Level01 refers to. The outcome therefore depends on those references alone.
TEST_P(ForgingLevelChecks, NameTheFieldAtFault)
{
    const ForgingLevelCase& c = GetParam();
    // Twelve points clockwise round a unit square, with the corners at entries 0, 3, 6 and 9.
    const std::string square = "[[0, 0], [0, 0.3], [0, 0.6], [0, 1], [0.3, 1], [0.6, 1], [1, 1], [1, 0.6], [1, 0.3], [1, 0], [0.6, 0], [0.3, 0]]";
    // Builds a plate template. Without _Target the m_PathShape field is left out altogether, not
    // set to null; with it, start and target are the same child. _PointOffset is text because it
    // goes into the JSON as it stands.
    auto plate = [&](bool _Target, const char* _PointOffset) {
        return R"({"name": "Plate", "components": [{"type": "MetalObject", "m_Mesh": ".", "m_Border": "."}, {"type": "MetalObject_Mesh", "m_MeshFilter": ".",
            "m_MeshRenderer": ".", "m_StartShape": "Start", )" +
               std::string(_Target ? R"("m_PathShape": "Start", )" : "") + R"("m_PointOffset": )" + _PointOffset +
               R"(, "m_InsertOffset": 0.14}, {"type": "MeshFilter"}, {"type": "MeshRenderer"},
            {"type": "MetalObject_Border", "m_BorderDotLineRenderer": "@Templates/Line", "m_BorderRenderer": "@Templates/Line",
             "m_BorderToolPrefab": "@Templates/Grinder", "m_ObstacleSpots": ["Spot"]}],
            "children": [{"name": "Spot", "components": [{"type": "ObstacleSpot"}]}, {"name": "Start", "components": [{"type": "BezierPath", "m_Points": )" +
               square + "}]}]}";
    };
    m_Assets.Write("Metals/Iron.json", "{}");
    m_Assets.Write("Templates/Mould.json", R"({"name": "Mould"})");
    m_Assets.Write("Templates/Plate.json", plate(true, "0.1"));
    m_Assets.Write("Templates/Blank.json", plate(false, "0.1"));
    m_Assets.Write("Templates/Crowded.json", plate(true, "0"));
    m_Assets.Write("Templates/Line.json", R"({"name": "Line", "components": [{"type": "LineRendererPlus"}]})");
    m_Assets.Write("Templates/Grinder.json", R"({"name": "Grinder", "components": [{"type": "Animator"}]})");
    m_Assets.Write("Templates/Hammer.json", R"({"name": "Hammer", "components": [{"type": "Tool"}]})");
    m_Assets.Write("Templates/Stone.json", R"({"name": "Stone"})");
    m_Assets.Write("Pictures/Dot.json", R"({"m_Size": [8, 8], "m_Shapes": [{"m_Shape": "CIRCLE", "m_Radius": 3}]})");
    m_Assets.Write("Tools/Hammer.json", R"({"m_Tool": "@Templates/Hammer", "m_Icon": "@Pictures/Dot"})");
    // Each faulty tool lacks one thing only: this one has a proper Tool template but no icon,
    // while Stone has an icon but a template without a Tool. Neither can fail for the other's
    // reason.
    m_Assets.Write("Tools/Iconless.json", R"({"m_Tool": "@Templates/Hammer"})");
    m_Assets.Write("Tools/Stone.json", R"({"m_Tool": "@Templates/Stone", "m_Icon": "@Pictures/Dot"})");
    m_Assets.Write("PassiveObjects/Tongs.json", R"({"m_Duration": 0.5, "m_Models": ["@Templates/Stone"]})");
    m_Assets.Write("PassiveObjects/Nothing.json", R"({"m_Duration": 0.5, "m_Models": []})");
    m_Assets.Write("Levels/Level01.json", std::string(R"({"m_PouringCount": 1, "m_BorderPrecision": 4, "m_BorderHeight": 0.12, "m_Mould": "@Templates/Mould",
        "m_HasBordering": true, "m_BorderingSpeed": 1, "m_HasForging": true, "m_Object": )") +
                                              c.object + ", \"m_Tools\": " + c.tools + ", \"m_PassiveObjects\": " + c.passive + "}");
    // Comes after the last write, so that the runtime finds the complete folder.
    StartRuntime(m_Assets.Path());
    // The case that loads must return here, since its field and message are null and the checks
    // below would use them.
    if (!c.field) {
        EXPECT_EQ(Resources::Load<LevelData>("Levels/Level01")->m_Tools.size(), 1u);
        return;
    }
    try {
        Resources::LoadAll<LevelData>("Levels");
        FAIL() << "no error";
    } catch (const AssetError& error) {
        // The error names the level even when the fault lies in a template it refers to. For
        // PointsNoDistanceApart the file is Level01.json and the field m_Object, while the message
        // carries the path inside Templates/Crowded.json.
        EXPECT_EQ(error.GetFile(), "Levels/Level01.json");
        EXPECT_EQ(error.GetField(), c.field);
        EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
}

// Each failing case departs from Plays in the one place its field names. NotATool puts a good
// hammer before the stone, so the expected m_Tools[1] also shows that the index is that of the bad
// entry. The case names become part of the test names, where gtest accepts no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForgingLevelChecks,
    ::testing::Values(
        ForgingLevelCase{"Plays", R"(["@Tools/Hammer"])", R"(["@PassiveObjects/Tongs"])", R"("@Templates/Plate")", nullptr, nullptr},
        ForgingLevelCase{"PointsNoDistanceApart", R"(["@Tools/Hammer"])", "[]", R"("@Templates/Crowded")", "m_Object",
                         "Templates/Crowded.json: components[1](MetalObject_Mesh).m_PointOffset: 0 is out of range: at least 0.01"},
        ForgingLevelCase{"NoTarget", R"(["@Tools/Hammer"])", "[]", R"("@Templates/Blank")", "m_Object", "its plate has no target shape"},
        ForgingLevelCase{"NoTool", "[]", "[]", R"("@Templates/Plate")", "m_Tools", "the level forges (m_HasForging) but offers no tool"},
        ForgingLevelCase{"ToolWithoutIcon", R"(["@Tools/Iconless"])", "[]", R"("@Templates/Plate")", "m_Tools[0]", "no icon"},
        ForgingLevelCase{"NotATool", R"(["@Tools/Hammer", "@Tools/Stone"])", "[]", R"("@Templates/Plate")", "m_Tools[1]", "no template with a Tool"},
        ForgingLevelCase{"PassiveObjectWithoutModels", R"(["@Tools/Hammer"])", R"(["@PassiveObjects/Nothing"])", R"("@Templates/Plate")",
                         "m_PassiveObjects[0]", "has no model"}),
    [](const auto& _Info) { return std::string(_Info.param.name); });

// Runs the game as a separate process on a copy of the real assets with one level broken, because
// the exit code, the error output and the untouched save can only be seen from outside.
TEST(ForgingLevelCheck, ALevelWithoutItsObjectStopsTheGameAtOnceWithOneLine)
{
    TestSupport::TempDir dir;
    const auto assets = dir.Path() / "assets";
    std::filesystem::copy(FORGE_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    const auto level = assets / "Levels/Level05_Buckler.json";
    std::string text = TestSupport::ReadFile(level);
    const std::string object = "\"m_Object\": \"@Templates/Plates/Buckler\"";
    // The text must match the level file to the character: if it is not found, find gives npos and
    // replace throws, which fails the test before the game is run.
    text.replace(text.find(object), object.size(), "\"m_Object\": null");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // game reads it.
    std::ofstream(level) << text;
    const auto data = dir.Path() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "prefs.json") << "{\"Level\": 2, \"Currency\": 120}\n";
    const std::string before = TestSupport::ReadFile(data / "prefs.json");

    const TestSupport::ForgeRun run = TestSupport::RunForge("--headless --frames 30 --assets " + assets.string() + " --data-dir " + data.string(), dir);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("Levels/Level05_Buckler.json: m_Object: every level needs the template of its object"));
    // Compares the whole text, so even saving the same values again in another layout would fail.
    EXPECT_EQ(TestSupport::ReadFile(data / "prefs.json"), before);
}
