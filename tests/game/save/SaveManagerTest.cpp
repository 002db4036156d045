/*
 * Checks how level, currency, vibration and sound pass through the preference file: defaults,
 * restarts, files from before, numbers at the 32-bit limits and writes cut short. Tests reach the
 * settings through a SaveManager, or through GameManager for a win, and then look at the store or
 * the raw file. A new run is simulated by calling StartRuntime again; where the file is edited by
 * hand, the old runtime is released first, so the edit is in place before the next one reads it.
 */
#include "game/flow/GameManager.h"
#include "game/save/SaveManager.h"
#include "platform/services/Audio.h"
#include "platform/services/PreferenceStore.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Game;

class Progress : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        m_Save = GameObject::Create("Save")->AddComponent<SaveManager>();
    }
    // Belongs to the runtime SetUp started. Tests that restart the runtime leave it alone from
    // then on and add a new SaveManager.
    SaveManager* m_Save = nullptr;
};

TEST_F(Progress, FreshInstallPlaysLevelOneWithNoCurrencyAndVibrationOn)
{
    EXPECT_EQ(m_Save->GetLevel(), 1);
    EXPECT_EQ(m_Save->GetCurrency(), 0);
    EXPECT_TRUE(m_Save->IsVibrationEnabled());
}

TEST_F(Progress, OnlyAStoredOneCountsAsVibrationOn)
{
    // 2 and -1 tell a comparison with 1 apart from a plain non-zero test.
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [stored, on] : cases) {
        Prefs::SetInt("Vibration", stored);
        EXPECT_EQ(m_Save->IsVibrationEnabled(), on) << stored;
    }
    m_Save->SetVibrationEnabled(true);
    EXPECT_EQ(Prefs::GetInt("Vibration"), 1);
}

TEST_F(Progress, SoundIsOnUnlessAOneIsNotStoredAndItsSwitchIsTheMasterMute)
{
    // Has to run before the loop below, which stores the key: this is the only check of a missing
    // "Sound".
    EXPECT_TRUE(m_Save->IsSoundEnabled()) << "a fresh install plays sound";
    EXPECT_FALSE(Audio::IsMuted());
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [stored, on] : cases) {
        Prefs::SetInt("Sound", stored);
        EXPECT_EQ(m_Save->IsSoundEnabled(), on) << stored;
    }
    m_Save->SetSoundEnabled(false);
    EXPECT_EQ(Prefs::GetInt("Sound"), 0);
    EXPECT_TRUE(Audio::IsMuted());
    m_Save->SetSoundEnabled(true);
    EXPECT_EQ(Prefs::GetInt("Sound"), 1);
    EXPECT_FALSE(Audio::IsMuted());

    // The next run starts muted as soon as its save manager wakes.
    m_Save->SetSoundEnabled(false);
    StartRuntime(FORGE_ASSETS_DIR);
    // The stored 0 alone does not mute a new runtime; adding the SaveManager on the next line
    // does.
    EXPECT_FALSE(Audio::IsMuted());
    GameObject::Create("Save")->AddComponent<SaveManager>();
    EXPECT_TRUE(Audio::IsMuted());
}

TEST_F(Progress, ProgressSavedBeforeTheSoundSwitchLoadsAsItWasWithSoundOn)
{
    m_Runtime.reset();
    // There is no "Sound" key here, and its absence must read as on, although the stored vibration
    // is off.
    const std::string older = "{\"Level\": 5, \"Currency\": 250, \"Vibration\": 0}";
    std::ofstream(DataDir() / "prefs.json") << older;
    StartRuntime(FORGE_ASSETS_DIR);
    SaveManager* save = GameObject::Create("Save")->AddComponent<SaveManager>();
    EXPECT_EQ(save->GetLevel(), 5);
    EXPECT_EQ(save->GetCurrency(), 250);
    EXPECT_FALSE(save->IsVibrationEnabled());
    EXPECT_TRUE(save->IsSoundEnabled());
    EXPECT_FALSE(Audio::IsMuted());
    EXPECT_EQ(TestSupport::ReadFile(DataDir() / "prefs.json"), older) << "reading the settings writes nothing";
}

TEST_F(Progress, LevelAndCurrencySurviveARestart)
{
    // From the defaults of level 1 and no currency, two level ups give 3 and two rewards of 50
    // give 100.
    m_Save->LevelUp();
    m_Save->LevelUp();
    m_Save->EarnCurrency(50);
    m_Save->EarnCurrency(50);
    StartRuntime(FORGE_ASSETS_DIR);
    SaveManager* reopened = GameObject::Create("Save")->AddComponent<SaveManager>();
    EXPECT_EQ(reopened->GetLevel(), 3);
    EXPECT_EQ(reopened->GetCurrency(), 100);
}

// One number placed in the file by hand, with what must come back from it and what must be stored
// after one addition.
struct LimitCase {
    const char* key;
    int32_t saved;
    int32_t read;       // what the game reads
    int32_t afterAdding; // after a level up, or after earning 50
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the case in a
// failure.
void PrintTo(const LimitCase& _Case, std::ostream* _Out) { *_Out << _Case.key << " saved as " << _Case.saved; }

class SavedNumberLimits : public Progress, public ::testing::WithParamInterface<LimitCase> {};

// Saved numbers come from a file: at the 32-bit limit they stay there instead of wrapping round,
// and a level number below 1 plays level 1.
TEST_P(SavedNumberLimits, AreReadInRangeAndNeverWrapRound)
{
    const LimitCase& c = GetParam();
    // Keeps an untouched copy of the file, against which the live one is compared after reading.
    TestSupport::TempDir dir;
    dir.Write("prefs.json", std::string("{\"") + c.key + "\": " + std::to_string(c.saved) + "}");
    m_Runtime.reset();
    std::filesystem::copy_file(dir.Path() / "prefs.json", DataDir() / "prefs.json", std::filesystem::copy_options::overwrite_existing);
    StartRuntime(FORGE_ASSETS_DIR);
    // Starts before the SaveManager exists, so a message logged while it wakes or reads is caught
    // too.
    LogCapture log;
    SaveManager* save = GameObject::Create("Save")->AddComponent<SaveManager>();
    const bool level = std::string(c.key) == "Level";
    EXPECT_EQ(level ? save->GetLevel() : save->GetCurrency(), c.read);
    // The message is expected exactly when the number was replaced: -7 read as level 1 logs it, 7
    // read as 7 must not.
    EXPECT_EQ(log.Contains("saved \"" + std::string(c.key) + "\" is " + std::to_string(c.saved)), c.read != c.saved);
    // Reading out of range is no reason to rewrite the file.
    EXPECT_EQ(TestSupport::ReadFile(DataDir() / "prefs.json"), TestSupport::ReadFile(dir.Path() / "prefs.json"));
    // The addition starts from the number as read, not as saved: currency -40 reads as 0 and ends
    // at 50, not 10.
    if (level) save->LevelUp();
    else save->EarnCurrency(GameManager::c_LevelReward);
    // A separate store opened on the file shows what reached the disk, not what the running game
    // holds in memory.
    EXPECT_EQ(PreferenceStore(DataDir() / "prefs.json").GetInt(c.key), c.afterAdding);
}

// 2147483600 + 50 would be 2147483650, three past the limit, so 2147483647 is expected. The lowest
// value is written as a subtraction because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(Cases, SavedNumberLimits,
                         ::testing::Values(LimitCase{"Level", 7, 7, 8}, LimitCase{"Level", 2147483647, 2147483647, 2147483647},
                                           LimitCase{"Level", 2147483646, 2147483646, 2147483647}, LimitCase{"Level", -7, 1, 2},
                                           LimitCase{"Level", 0, 1, 2}, LimitCase{"Level", -2147483647 - 1, 1, 2},
                                           LimitCase{"Currency", 100, 100, 150}, LimitCase{"Currency", 2147483600, 2147483600, 2147483647},
                                           LimitCase{"Currency", 2147483647, 2147483647, 2147483647}, LimitCase{"Currency", -40, 0, 50}));

// Stands for the program being killed at one step of a write.
struct Killed {};

// A win saves its reward and its level up together. Killed before any step of the save, the
// saved pair is the old one or the new one, never the reward without the level.
TEST_F(Progress, AWinKilledAtAnyStepOfItsSaveKeepsTheOldOrTheNewPair)
{
    const auto file = DataDir() / "prefs.json";
    bool sawOld = false;
    // Each round kills one step later than the round before; the loop ends with the first win that
    // completes unharmed.
    for (int killAt = 0;; ++killAt) {
        m_Runtime.reset();
        // A killed save can leave its temporary file behind, and the next round must not start
        // with it.
        std::filesystem::remove(file.string() + ".tmp");
        PreferenceStore(file).DeleteAll();
        {
            PreferenceStore start(file);
            start.SetInt("Level", 3);
            start.SetInt("Currency", 100);
        }
        StartRuntime(FORGE_ASSETS_DIR);
        GetRuntime().LoadScene("Game");
        RunFrames(2);
        int steps = 0;
        // The hook holds references to steps and killAt, so it is removed below before steps goes
        // out of scope. Steps count from 0, so round 0 dies at the first one.
        GetRuntime().GetPrefs().SetWriteHook([&](PreferenceStore::WriteStep) {
            if (steps++ == killAt) throw Killed{};
        });
        bool killed = false;
        try {
            GameManager::Instance()->OnSuccess();
        } catch (const Killed&) {
            killed = true;
        }
        GetRuntime().GetPrefs().SetWriteHook(nullptr);
        m_Runtime.reset();

        PreferenceStore after(file);
        const std::pair<int, int> saved{after.GetInt("Level"), after.GetInt("Currency")};
        if (!killed) {
            EXPECT_EQ(saved, std::make_pair(4, 150)) << "the win went through";
            break;
        }
        EXPECT_TRUE(saved == std::make_pair(3, 100) || saved == std::make_pair(4, 150))
            << "killed at step " << killAt << ": level " << saved.first << ", currency " << saved.second;
        // Without this the test could pass with a hook that never fires: round 0 would then finish
        // the win and break at once.
        sawOld = sawOld || saved == std::make_pair(3, 100);
        // Bounds the loop, since ASSERT_LT leaves the test when it fails.
        ASSERT_LT(killAt, 50) << "the save never ends";
    }
    EXPECT_TRUE(sawOld) << "a kill before the rename keeps the old pair";
}
