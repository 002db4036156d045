/*
 * Checks the defaults of a fresh SaveManager, how it reads the stored vibration value, and that
 * progress outlives the runtime. SetUp puts a new SaveManager on its own object for each test, and
 * the tests set or read the Prefs store directly where the raw value matters.
 */
#include "game/flow/SaveManager.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Game;

class Progress : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        m_Save = GameObject::Create("Save")->AddComponent<SaveManager>();
    }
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
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [stored, on] : cases) {
        Prefs::SetInt("Vibration", stored);
        EXPECT_EQ(m_Save->IsVibrationEnabled(), on) << stored;
    }
    m_Save->SetVibrationEnabled(true);
    EXPECT_EQ(Prefs::GetInt("Vibration"), 1);
}

TEST_F(Progress, LevelAndCurrencySurviveARestart)
{
    m_Save->LevelUp();
    m_Save->LevelUp();
    m_Save->EarnCurrency(50);
    m_Save->EarnCurrency(50);
    // Starting the runtime anew means the values can come only from what was stored: 1 + 2
    // level-ups = 3, and 2 x 50 = 100.
    StartRuntime(FORGE_ASSETS_DIR);
    SaveManager* reopened = GameObject::Create("Save")->AddComponent<SaveManager>();
    EXPECT_EQ(reopened->GetLevel(), 3);
    EXPECT_EQ(reopened->GetCurrency(), 100);
}
