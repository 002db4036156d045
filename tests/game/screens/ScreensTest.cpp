// The screens around a level, on the game scene's own layout.

#include "game/flow/MainMenuView.h"
#include "game/screens/BarSystem.h"
#include "game/screens/PictoSystem.h"
#include "game/screens/SettingsView.h"
#include "game/screens/SuccessView.h"
#include "game/screens/UpdatePictoInfo.h"
#include "platform/render/Texture.h"
#include "platform/services/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Game;
using ::testing::ElementsAre;

// Loads the real scene instead of building views by hand; the tests then reach each screen through
// its Instance().
class GameScreens : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        GetRuntime().LoadScene("Game");
        RunFrames(2);
    }
    // Captions of the icons found under the success screen's picture system, or an empty list when
    // it has made none.
    std::vector<std::string> IconTexts()
    {
        std::vector<std::string> texts;
        for (UpdatePictoInfo* icon : SuccessView::Instance()->m_PictoSystem->GetComponentsInChildren<UpdatePictoInfo>(true)) texts.push_back(icon->m_Text->m_Text);
        return texts;
    }
    // A plain white sprite is enough, as the tests using it look only at captions.
    static std::shared_ptr<const Sprite> Picture() { return std::make_shared<Sprite>(Texture::Solid(ColorWhite)); }
};

TEST_F(GameScreens, TheBarShowsTwoDecimalsAndTheFirstMatchingBandsColour)
{
    BarSystem& bar = *SuccessView::Instance()->m_BarSystem;
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1), unchanged(0.2f, 0.3f, 0.4f, 1.0f);
    // Both bands contain 0.5, so the red result shows that the earlier one in the list wins.
    bar.m_Steps = {{Vector2(0.0f, 0.5f), red}, {Vector2(0.5f, 1.0f), green}};
    bar.SetPrecision(0.5f);
    EXPECT_EQ(bar.m_PrecisionText->m_Text, "50.00%");
    EXPECT_EQ(bar.m_FillImage->m_Color, red);
    EXPECT_FLOAT_EQ(bar.m_FillMask->m_FillAmount, 0.5f);

    // 0.875 falls in the gap between 0.5 and 0.9. With no band matching, the fill keeps the colour
    // it had, which is why a recognisable one is set first.
    bar.m_Steps = {{Vector2(0.0f, 0.5f), red}, {Vector2(0.9f, 1.0f), green}};
    bar.m_FillImage->m_Color = unchanged;
    bar.SetPrecision(0.875f);
    EXPECT_EQ(bar.m_PrecisionText->m_Text, "87.50%");
    EXPECT_EQ(bar.m_FillImage->m_Color, unchanged);
}

TEST_F(GameScreens, PhaseIconsRoundHalvesToEven)
{
    // Rounding halves upwards would turn 86.5 into 87; to even, it becomes 86 while 87.5 becomes
    // 88. Both are exact as floats, so these are true ties.
    SuccessView::Instance()->SetSuccessData(0.87f, {86.5f, 87.5f, 99.9f}, {Picture(), Picture(), Picture()});
    EXPECT_THAT(IconTexts(), ElementsAre("86%", "88%", "100%"));
}

TEST_F(GameScreens, IconListsOfDifferentLengthsShowNothing)
{
    // Two percentages against one picture: not even the pair that matches gets an icon.
    SuccessView::Instance()->m_PictoSystem->InitPictoSystem({50.0f, 60.0f}, {Picture()});
    EXPECT_TRUE(IconTexts().empty());
}

TEST_F(GameScreens, ResultCaptionsNameTheLevelOnTwoLines)
{
    SuccessView::Instance()->Show(3);
    EXPECT_EQ(SuccessView::Instance()->m_LevelText->m_Text, "LEVEL 3\nCOMPLETED");
    MainMenuView::Instance()->Show(4);
    EXPECT_EQ(MainMenuView::Instance()->m_LevelText->m_Text, "LEVEL 4");
}

TEST_F(GameScreens, SettingsOpenAndCloseAndTheSwitchFlipsTheStoredVibration)
{
    SettingsView& settings = *SettingsView::Instance();
    EXPECT_FALSE(settings.m_MenuContainer->IsActiveSelf());
    // Nothing is stored yet, and a missing vibration setting counts as on. That is why the first
    // press below stores 0.
    EXPECT_EQ(settings.m_VibrationImage->m_Sprite, settings.m_VibrationOnSprite);
    settings.OnSettingsButton();
    EXPECT_TRUE(settings.m_MenuContainer->IsActiveSelf());
    settings.OnSettingsButton();
    EXPECT_FALSE(settings.m_MenuContainer->IsActiveSelf());

    settings.OnVibrationButton();
    EXPECT_EQ(Prefs::GetInt("Vibration"), 0);
    EXPECT_EQ(settings.m_VibrationImage->m_Sprite, settings.m_VibrationOffSprite);
    settings.OnVibrationButton();
    EXPECT_EQ(Prefs::GetInt("Vibration"), 1);
    EXPECT_EQ(settings.m_VibrationImage->m_Sprite, settings.m_VibrationOnSprite);
}

TEST_F(GameScreens, TheSwitchStartsWithTheStoredSetting)
{
    Prefs::SetInt("Vibration", 2); // anything but 1 is off
    // SetUp loaded the scene before the 2 was stored, so it is loaded again for the view to start
    // from that value. The instance is fetched only afterwards, to get the new scene's view.
    GetRuntime().LoadScene("Game");
    RunFrames(1);
    SettingsView& settings = *SettingsView::Instance();
    EXPECT_EQ(settings.m_VibrationImage->m_Sprite, settings.m_VibrationOffSprite);
}
