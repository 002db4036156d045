/*
 * Writes an iron metal file with varying cooling fields, loads it through a real runtime and
 * checks the outcome. Each case is a JSON fragment spliced into an otherwise fixed file. A null
 * field name means the load must succeed; otherwise it must throw an AssetError naming the file,
 * the field and the reason.
 */
#include "game/data/MetalData.h"
#include "platform/assets/AssetDatabase.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Game;
using ::testing::HasSubstr;

namespace {

struct MetalCase {
    const char* fields; // added to a metal that loads
    const char* field;  // nullptr: it loads
    const char* message;
};

void PrintTo(const MetalCase& _Case, std::ostream* _Out) { *_Out << _Case.fields; }

} // namespace

class MetalChecks : public TestSupport::RuntimeFixture, public ::testing::WithParamInterface<MetalCase> {
protected:
    // Keeps the base SetUp from running: the test starts the runtime itself, once Iron.json is in
    // the directory.
    void SetUp() override {}
    TestSupport::TempDir m_Assets;
};

TEST_P(MetalChecks, ACoolingGlowOutOfRangeIsADataErrorNamingFileAndField)
{
    const MetalCase& c = GetParam();
    // The closing brace comes after the fields, so a fragment that is not empty has to begin with
    // a comma.
    m_Assets.Write("Metals/Iron.json", std::string(R"({"m_BloomColor": "#FF6A1A", "m_BloomIntensity": 1.5)") + c.fields + "}");
    StartRuntime(m_Assets.Path());
    if (!c.field) {
        EXPECT_GE(Resources::Load<MetalData>("Metals/Iron")->m_CoolingGlow, 0.0f);
        return;
    }
    try {
        Resources::Load<MetalData>("Metals/Iron");
        FAIL() << "no error for " << c.fields;
    } catch (const AssetError& error) {
        EXPECT_EQ(error.GetFile(), "Metals/Iron.json");
        EXPECT_EQ(error.GetField(), c.field);
        EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
}

// A glow of 2 without a duration is reported on m_CoolingDuration, not on the glow.
INSTANTIATE_TEST_SUITE_P(Cases, MetalChecks,
                         ::testing::Values(MetalCase{"", nullptr, nullptr}, MetalCase{R"(, "m_CoolingGlow": 2, "m_CoolingDuration": 2.5)", nullptr, nullptr},
                                           MetalCase{R"(, "m_CoolingGlow": -1, "m_CoolingDuration": 2)", "m_CoolingGlow", "-1 is out of range: 0 or more"},
                                           MetalCase{R"(, "m_CoolingGlow": 2)", "m_CoolingDuration", "needs a cooling time above 0"},
                                           MetalCase{R"(, "m_CoolingDuration": -3)", "m_CoolingDuration", "-3 is out of range"}));
