/*
 * Checks how a sound bank is loaded from JSON and how bad entries are reported. The fixture writes
 * a small project into a temporary folder and starts a runtime on it; each test then writes its
 * own bank file and loads it through the asset database. One test reads values back by name, the
 * other feeds in entries with a single fault and compares the field named by the thrown error with
 * the expected path.
 */
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/SoundBank.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class SoundBankFile : public TestSupport::RuntimeFixture {
protected:
    // The settings and the clip are written before the runtime is started on the folder.
    void SetUp() override
    {
        m_Assets.Write("ProjectSettings.json", "{}");
        m_Assets.Write("Sounds/Hit.ogg", "not decoded by the bank");
        StartRuntime(m_Assets.Path());
    }
    // The field the bank's error names, or "" when it loads.
    std::string LoadError(const std::string& _Sounds)
    {
        // The text goes between the array's brackets, so two objects joined by a comma make a bank
        // of two entries. Each call overwrites the same file.
        m_Assets.Write("Sounds/Bank.json", "{\"m_Sounds\": [" + _Sounds + "]}");
        try {
            GetRuntime().GetAssets().Load<SoundBank>("Sounds/Bank");
        } catch (const AssetError& error) {
            EXPECT_EQ(error.GetFile(), "Sounds/Bank.json");
            return error.GetField();
        }
        // No case in this file expects "", so a bank that loads by mistake fails its comparison.
        return "";
    }
    TestSupport::TempDir m_Assets;
};

} // namespace

TEST_F(SoundBankFile, ReadsEntriesAndFindsThemByName)
{
    m_Assets.Write("Sounds/Bank.json", R"({"m_Sounds": [
        {"m_Name": "Hit", "m_Clip": "Sounds/Hit.ogg", "m_Volume": 0.5, "m_Pitch": [0.9, 1.1], "m_MinInterval": 0.05},
        {"m_Name": "Tap", "m_Clip": "Sounds/Hit.ogg"}]})");
    const auto bank = GetRuntime().GetAssets().Load<SoundBank>("Sounds/Bank");
    const SoundEntry* hit = bank->Find("Hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_FLOAT_EQ(hit->m_Volume, 0.5f);
    EXPECT_EQ(hit->m_Pitch, Vector2(0.9f, 1.1f));
    EXPECT_FLOAT_EQ(hit->m_MinInterval, 0.05f);
    const SoundEntry* tap = bank->Find("Tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->m_Pitch, Vector2(1.0f, 1.0f)) << "played as made unless the bank says otherwise";
    // Lookup is case-sensitive, and a name that isn't in the bank gives null rather than an error.
    EXPECT_EQ(bank->Find("hit"), nullptr);
}

TEST_F(SoundBankFile, AnEntryThatCannotPlayIsAnErrorNamingItsField)
{
    struct Case {
        const char* entries;
        const char* field;
    };
    // Each row has one fault. Volume is refused at both 0 and 40, pitch when its first number is
    // above its second (1.2, 0.8) or is zero. A repeated name belongs to no single entry, so it is
    // reported on the list, "m_Sounds", without an index.
    const Case cases[] = {
        {R"({"m_Clip": "Sounds/Hit.ogg"})", "m_Sounds[0].m_Name"},
        {R"({"m_Name": "Hit"})", "m_Sounds[0].m_Clip"},
        {R"({"m_Name": "Hit", "m_Clip": "Sounds/Miss.ogg"})", "m_Sounds[0].m_Clip"},
        {R"({"m_Name": "Hit", "m_Clip": "Sounds/Hit.wav"})", "m_Sounds[0].m_Clip"},
        {R"({"m_Name": "Hit", "m_Clip": "../Sounds/Hit.ogg"})", "m_Sounds[0].m_Clip"},
        {R"({"m_Name": "Hit", "m_Clip": "Sounds/Hit.ogg", "m_Volume": 0})", "m_Sounds[0].m_Volume"},
        {R"({"m_Name": "Hit", "m_Clip": "Sounds/Hit.ogg", "m_Volume": 40})", "m_Sounds[0].m_Volume"},
        {R"({"m_Name": "Hit", "m_Clip": "Sounds/Hit.ogg", "m_Pitch": [1.2, 0.8]})", "m_Sounds[0].m_Pitch"},
        {R"({"m_Name": "Hit", "m_Clip": "Sounds/Hit.ogg", "m_Pitch": [0, 1]})", "m_Sounds[0].m_Pitch"},
        {R"({"m_Name": "Hit", "m_Clip": "Sounds/Hit.ogg", "m_MinInterval": -1})", "m_Sounds[0].m_MinInterval"},
        {R"({"m_Name": "Hit", "m_Clip": "Sounds/Hit.ogg"}, {"m_Name": "Hit", "m_Clip": "Sounds/Hit.ogg"})", "m_Sounds"},
    };
    for (const Case& test : cases) EXPECT_EQ(LoadError(test.entries), test.field) << test.entries;
}
