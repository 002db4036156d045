// What the bot reads off the game's screens holds for the screens the game ships: on every skin
// of the quench gauge the green band is the best one, and the finger's taps are a press and a
// release on the next frame.

#include "game/autoplay/Hand.h"
#include "game/autoplay/SoakPlayer.h"
#include "game/screens/RoundGaugeView.h"
#include "game/soaking/SoakingView.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Game;

class AutoplayScreens : public TestSupport::RuntimeFixture {};

TEST_F(AutoplayScreens, OnEveryQuenchGaugeTheGreenBandIsTheBest)
{
    GetRuntime().LoadScene("Game");
    const SoakingView* view = FindObjectOfType<SoakingView>(true);
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->m_GaugeGroupList.empty());
    for (const Ref<CanvasGroup>& skin : view->m_GaugeGroupList) {
        const RoundGaugeView* gauge = skin->GetComponent<RoundGaugeView>();
        ASSERT_NE(gauge, nullptr);
        SCOPED_TRACE(skin->GetGameObject()->GetName());
        skin->GetGameObject()->SetActive(true); // the screen shows one skin, picked at random
        const std::vector<SoakPlayer::Band> bands = SoakPlayer::ReadBands(*gauge->m_GaugeTr->GetGameObject());
        ASSERT_EQ(bands.size(), gauge->m_Steps.size()) << "one band drawn per step of the gauge";
        // The step the middle of the green band falls in, as the gauge scores a release there.
        const SoakPlayer::Band& green = bands[SoakPlayer::GreenestBand(bands)];
        const float angle = -(green.from + green.to) * 0.5f; // the needle turns by minus the gauge's angle
        const RoundGaugeView::GaugeStep* step = &gauge->m_Steps.back();
        for (const RoundGaugeView::GaugeStep& each : gauge->m_Steps) {
            if (each.m_AngleThreshold > angle) {
                step = &each;
                break;
            }
        }
        for (const RoundGaugeView::GaugeStep& other : gauge->m_Steps) EXPECT_LE(other.m_Score, step->m_Score) << other.m_MessageText;
    }
}

TEST(AutoplayHand, ATapIsAPressAndTheReleaseOnTheNextFrame)
{
    Hand hand;
    InputState input;
    std::vector<std::string> frames;
    const auto frame = [&] {
        hand.Flush(input);
        input.Sample();
        frames.push_back(std::string(input.GetPointerDown() ? "down" : "") + (input.GetPointerUp() ? "up" : "") + (input.GetPointerHeld() ? "held" : ""));
    };
    hand.Tap({10.0f, 20.0f});
    frame();
    frame();
    // A tap while the finger is down lets go first.
    hand.Press({5.0f, 5.0f});
    frame();
    hand.Tap({30.0f, 40.0f});
    frame();
    frame();
    frame();
    EXPECT_THAT(frames, ::testing::ElementsAre("downheld", "up", "downheld", "up", "downheld", "up"));
    EXPECT_EQ(input.GetPointerPosition(), Vector2(30.0f, 40.0f));
    EXPECT_EQ(hand.GetPresses(), 3);
}
