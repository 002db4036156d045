/*
 * Checks in which phase the cutting screen shows, and follows the scale of its tutorial hand frame
 * by frame through one and a half pulses and past the moment the screen is hidden.
 */
#include "game/cutting/CutView.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Game;

class CutScreen : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        GetRuntime().LoadScene("Game");
        RunFrames(2);
        m_View = CutView::Instance().Get();
    }
    float HandScale() const { return m_View->m_TutoHandTr->GetLocalScale().x; }
    // Frames for one way of the pulse, rounded up so that the turning point is reached: 0.5 s at
    // 60 steps a second would give 30.
    int HalfPulse() { return static_cast<int>(std::ceil(m_View->m_TutoHandScaleDuration / GetRuntime().GetSettings().fixedDeltaTime)); }
    CutView* m_View = nullptr;
};

TEST_F(CutScreen, ShowsOnlyWhileCuttingAndItsHandPulsesUntilHidden)
{
    ASSERT_TRUE(m_View);
    EXPECT_TRUE(m_View->ShowsIn(GamePhase::CUT));
    EXPECT_FALSE(m_View->ShowsIn(GamePhase::BORDER));
    m_View->Show();
    // Up to the peak, back down to 1, and up again.
    float largest = 1.0f;
    for (int frame = 0; frame < HalfPulse(); ++frame) {
        RunFrames(1);
        largest = std::max(largest, HandScale());
    }
    EXPECT_NEAR(largest, m_View->m_TutoHandScaleFactor, 1e-3f);
    RunFrames(HalfPulse());
    EXPECT_NEAR(HandScale(), 1.0f, 1e-3f);
    // Stopping between the two ends leaves a scale that would visibly change if the pulse went on
    // after Hide.
    RunFrames(HalfPulse() / 2);
    EXPECT_GT(HandScale(), 1.01f);

    m_View->Hide();
    const float stopped = HandScale();
    RunFrames(HalfPulse());
    EXPECT_EQ(HandScale(), stopped);
}
