// forge --check-assets reads every data file of an assets folder as the game would and names, one
// line each, the file and the field of every problem, then ends with 1; the shipped assets pass.
// The fixture folders hold the files that differ from the shipped assets (their Levels folder
// instead of the shipped one), one problem of each kind.

#include "tests/support/ForgeProcess.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>

using ::testing::HasSubstr;

namespace {

// One expected problem. The name becomes part of the test's name, so it must be unique and made of
// letters and digits; the line is compared as a prefix and may stop before the message ends.
struct Violation {
    const char* name;
    const char* line; // how the problem's line starts: file, field, message
};

// This table serves both ways: each entry must be found in the output, and a line that matches no
// entry is unexpected. Its size also gives the expected total, so a problem added to the fixture
// needs an entry here.
const Violation c_Violations[] = {
    {"MorePoursThanMetals", "Levels/Level03_TooManyPours.json: m_PouringCount: 6 is out of range: 1 to 5"},
    {"CuttingWithoutHoles", "Levels/Level04_CutsNothing.json: m_CuttingHoles: the level cuts (m_HasCutting) but lists no hole"},
    {"ForgingWithoutTools", "Levels/Level05_ForgesWithoutTools.json: m_Tools: the level forges (m_HasForging) but offers no tool"},
    {"ForgingWithoutTarget", "Levels/Level06_ForgesWithoutTarget.json: m_Object: the level forges but its plate has no target shape"},
    {"BorderingWithoutEdge", "Levels/Level07_BordersWithoutEdge.json: m_Object: the level borders (m_HasBordering) but its plate has no border part"},
    {"EdgeTooShortForObstacles", "Levels/Level08_EdgeTooShort.json: m_Object: the level borders with obstacles but its plate's free edge"},
    {"HoleOffThePlate", "Levels/Level09_HoleOffThePlate.json: m_CuttingHoles[0]: the hole runs off the plate"},
    {"HolesOverlap", "Levels/Level10_HolesOverlap.json: m_CuttingHoles[1]: the hole meets m_CuttingHoles[0]"},
    {"ReferenceToNothing", "Levels/Level11_MissingMould.json: m_Mould: Templates/Moulds/Nowhere.json: file not found"},
    {"ToolTemplateMissing", "Tools/Missing.json: m_Tool: Templates/Tools/Nowhere.json: file not found"},
    {"CurveWithoutKeys", "PassiveObjects/Flat.json: m_Curve: a curve needs at least one key"},
    {"PassiveObjectWithoutModel", "PassiveObjects/Modelless.json: m_Models: the passive object has no model"},
    {"EffectPoolKeyMissing", "Scenes/Sparks.json: objects[0].components[0](FXManager).m_Packs: no pool has the key \"BorderingSpark\""},
    {"TooFewLevelsToCycle", "Levels: m_Active: 2 active levels: once every level is played the game cycles through them without the first 5"},
    {"TwoLevelsInOnePlace", "Levels/Level02_SameOrder.json: m_Order: 1 is also the order of Levels/Level01_Plays.json"},
    {"ShaderDoesNotCompile", "Shaders/Forge/Broken.glsl: shader Forge/Broken pass 0: the fragment stage does not compile"},
};

// The shipped assets with a fixture's files over them, its Levels folder instead of theirs.
std::filesystem::path AssetsWith(const TestSupport::TempDir& _Dir, const std::string& _Fixture)
{
    const std::filesystem::path assets = _Dir.Path() / "assets";
    std::filesystem::copy(FORGE_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    // Copying merges folders. Left in place, the shipped levels would stand beside the fixture's,
    // and the problems that depend on the whole set, such as the number of active levels or two
    // with one order, would come out differently.
    std::filesystem::remove_all(assets / "Levels");
    // Without overwrite_existing the copy would fail on the first fixture file that has the name
    // of a shipped one.
    std::filesystem::copy(std::filesystem::path(FORGE_TEST_FIXTURES) / _Fixture, assets,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    return assets;
}

std::vector<std::string> Lines(const std::string& _Text)
{
    std::vector<std::string> lines;
    std::istringstream in(_Text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One check of the fixture for every case.
const TestSupport::ForgeRun& FixtureRun()
{
    // Both are built on the first call and kept until the test process ends, so the tool runs once
    // however many cases ask. The folder comes first because the run is made inside it.
    static const TestSupport::TempDir dir;
    static const TestSupport::ForgeRun run = TestSupport::RunForge("--check-assets --assets " + AssetsWith(dir, "asset_check").string(), dir);
    return run;
}

// Read from the tool's own output: where no GL context can be had the shaders are not compiled,
// and the broken one cannot be reported.
bool ShadersCompiled(const TestSupport::ForgeRun& _Run) { return _Run.out.find("shaders compiled offscreen") != std::string::npos; }

} // namespace

class AssetCheckViolation : public ::testing::TestWithParam<Violation> {};

TEST_P(AssetCheckViolation, IsOneLineNamingTheFileAndField)
{
    const TestSupport::ForgeRun& run = FixtureRun();
    // Only the shader case depends on a GL context; the others are checked with or without one.
    if (std::string(GetParam().name) == "ShaderDoesNotCompile" && !ShadersCompiled(run)) GTEST_SKIP() << "no GL context here: " << run.out;
    EXPECT_EQ(run.exitCode, 1);
    size_t found = 0;
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // "starts with" test.
    for (const std::string& line : Lines(run.out)) found += line.rfind(GetParam().line, 0) == 0 ? 1 : 0;
    // Exactly one: 0 means the problem was missed, 2 that it was reported twice.
    EXPECT_EQ(found, 1u) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, AssetCheckViolation, ::testing::ValuesIn(c_Violations), [](const auto& _Info) { return std::string(_Info.param.name); });

TEST(AssetCheck, SaysNothingButTheFixturesProblems)
{
    const TestSupport::ForgeRun& run = FixtureRun();
    std::vector<std::string> unexpected;
    for (const std::string& line : Lines(run.out)) {
        // Lines with the tool's own prefix are not problems and are left out.
        if (line.rfind("check-assets: ", 0) == 0) continue;
        bool known = false;
        for (const Violation& violation : c_Violations) known = known || line.rfind(violation.line, 0) == 0;
        if (!known) unexpected.push_back(line);
    }
    EXPECT_THAT(unexpected, ::testing::IsEmpty());
    // The table has 16 entries, so the summary must say 16 problems, or 15 where the shaders were
    // not compiled.
    EXPECT_THAT(run.out, HasSubstr(std::to_string(std::size(c_Violations) - (ShadersCompiled(run) ? 0 : 1)) + " problems"));
}

TEST(AssetCheck, NoActiveLevelIsAProblem)
{
    const TestSupport::TempDir dir;
    // This needs a fixture of its own: the shared one has two active levels, as its
    // TooFewLevelsToCycle line shows.
    const TestSupport::ForgeRun run = TestSupport::RunForge("--check-assets --headless --assets " + AssetsWith(dir, "asset_check_idle").string(), dir);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.out, HasSubstr("Levels: m_Active: no level is active: the game has nothing to play"));
}

TEST(AssetCheck, ShippedAssetsPass)
{
    const TestSupport::TempDir dir;
    const TestSupport::ForgeRun run = TestSupport::RunForge(std::string("--check-assets --assets ") + FORGE_ASSETS_DIR, dir);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // The comma and space before the 0 matter: "10 problems" would otherwise match as well.
    EXPECT_THAT(run.out, HasSubstr(", 0 problems"));
}
