/*
 * Loads a scene whose RenderSettings carries a given reflection patch and checks that it either
 * loads or throws an AssetError with the right file, field and message. Each case supplies the
 * patch as JSON text, which the test writes into a temporary asset folder. The runtime starts on
 * that folder only once the files are there, and the scene is loaded last.
 */
#include "platform/assets/AssetDatabase.h"
#include "platform/render/RenderSettings.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace TestSupport;
using ::testing::HasSubstr;

namespace {

struct ReflectionCase {
    const char* reflections; // the m_Reflections of the scene's settings
    const char* field;       // nullptr: the scene loads
    const char* message;
};

void PrintTo(const ReflectionCase& _Case, std::ostream* _Out) { *_Out << _Case.reflections; }

} // namespace

class ReflectionChecks : public RuntimeFixture, public ::testing::WithParamInterface<ReflectionCase> {
protected:
    // Left empty so that the runtime does not start before the test has filled m_Assets.
    void SetUp() override {}
    TempDir m_Assets;
};

TEST_P(ReflectionChecks, ABadPatchIsADataErrorNamingFileAndField)
{
    const ReflectionCase& c = GetParam();
    m_Assets.Write("ProjectSettings.json", R"({"scenes": ["Scenes/Room.json"]})");
    // The patch is spliced in as raw JSON, so it must be a complete array.
    m_Assets.Write("Scenes/Room.json", std::string(R"({"objects": [{"name": "Environment", "components": [{"type": "RenderSettings", "m_Reflections": )") +
                                           c.reflections + "}]}]}");
    StartRuntime(m_Assets.Path());
    // Returning here also keeps the null field and message away from HasSubstr.
    if (!c.field) {
        GetRuntime().LoadScene("Room");
        ASSERT_NE(RenderSettings::Find(), nullptr);
        EXPECT_FALSE(RenderSettings::Find()->m_Reflections.empty());
        return;
    }
    try {
        GetRuntime().LoadScene("Room");
        FAIL() << "no error for " << c.reflections;
    } catch (const AssetError& error) {
        EXPECT_EQ(error.GetFile(), "Scenes/Room.json");
        EXPECT_THAT(error.GetField(), HasSubstr(c.field));
        EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
}

// m_Size is tried at 0 and 1.5, on either side of its range.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReflectionChecks,
    ::testing::Values(ReflectionCase{"[{\"m_Color\": \"#FFFFFF\", \"m_Direction\": [0, 1, 0], \"m_Size\": 0.3}, {\"m_Color\": \"#FF8A3C\", \"m_Direction\": [1, 0.3, 0]}]",
                                     nullptr, nullptr},
                      ReflectionCase{"[{\"m_Direction\": [0, 0, 0]}]", "m_Direction", "expected a direction"},
                      ReflectionCase{"[{\"m_Size\": 0}]", "m_Size", "0 is out of range: above 0, at most 1"},
                      ReflectionCase{"[{\"m_Size\": 1.5}]", "m_Size", "1.5 is out of range"},
                      ReflectionCase{"[{}, {}, {}, {}]", "m_Reflections", "4 reflections: at most 3"}));
