/*
 * Checks the needle and step choice of a round gauge, and the timed pop of messages on the gauge
 * and on the numbered feedback component. The components are built by hand on inactive objects,
 * given their references and durations, and only then activated. Time advances by whole frames, so
 * the expected opacity and scale follow from counting them: at 60 frames a second a quarter-second
 * pop takes 15 steps, the first of which is made inside DisplayMessage itself.
 */
#include "game/screens/FeedbackMessage.h"
#include "game/screens/RoundGaugeView.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Game;

class Gauge : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        GameObject* object = GameObject::Create("Gauge");
        // Stays inactive until every field is set, so nothing the gauge does on waking meets a
        // missing reference.
        object->SetActive(false);
        m_Gauge = object->AddComponent<RoundGaugeView>();
        m_Gauge->m_Group = object->AddComponent<CanvasGroup>();
        GameObject* needle = GameObject::Create("Needle");
        // The cast holds because the replacement is requested with RectTransform's own type.
        m_Gauge->m_NeedleTr = static_cast<RectTransform*>(needle->ReplaceTransform(RectTransform::StaticType()));
        m_Text = GameObject::Create("Message")->AddComponent<Text>();
        m_Gauge->m_MessageText = m_Text;
        m_Gauge->m_AngleRange = Vector2(-90.0f, 90.0f);
        m_Gauge->m_MessagePopDuration = 0.25f;
        m_Gauge->m_MessageStayDuration = 0.5f;
        // In rising order, which the search for the first step above the needle depends on. The
        // last one lies below the range's end at 90, so some angles have no step above them.
        for (float threshold : {-30.0f, 30.0f, 60.0f}) {
            RoundGaugeView::GaugeStep step;
            step.m_AngleThreshold = threshold;
            step.m_MessageText = std::to_string(static_cast<int>(threshold));
            m_Gauge->m_Steps.push_back(step);
        }
        object->SetActive(true);
    }
    RoundGaugeView* m_Gauge = nullptr;
    Text* m_Text = nullptr;
};

TEST_F(Gauge, TheNeedleTurnsBackwardsAboutTheDepthAxis)
{
    // -90 + 0.75 * 180 = 45. The second call passes 3.0, which is held at the end of the range
    // instead of giving 450.
    m_Gauge->SetPercent(0.75f);
    EXPECT_FLOAT_EQ(m_Gauge->m_CurrentAngle, 45.0f);
    // Compares the turned up vectors, because two quaternions of opposite sign describe the same
    // rotation.
    EXPECT_TRUE(AreEqual(m_Gauge->m_NeedleTr->GetRotation() * VectorUp, AngleAxis(-45.0f, VectorForward) * VectorUp));
    m_Gauge->SetPercent(3.0f);
    EXPECT_FLOAT_EQ(m_Gauge->m_CurrentAngle, 90.0f);
}

TEST_F(Gauge, StepIsTheFirstAboveTheNeedleOrTheLast)
{
    // The threshold must be strictly above the angle: at exactly -30 the step is already "30". At
    // 60 and 90 none is above, so the last is used.
    const std::pair<float, std::string> cases[] = {{-90.0f, "-30"}, {-30.0f, "30"}, {29.9f, "30"}, {60.0f, "60"}, {90.0f, "60"}};
    for (const auto& [angle, step] : cases) {
        m_Gauge->m_CurrentAngle = angle;
        EXPECT_EQ(m_Gauge->GetGaugeStep().m_MessageText, step) << angle;
    }
}

TEST_F(Gauge, AMessagePopsInFromNothingStaysAndPopsOut)
{
    EXPECT_FALSE(m_Text->IsEnabled());
    bool ended = false;
    m_Gauge->DisplayMessage("PERFECT", Color(1, 0, 0, 1), [&] { ended = true; });
    EXPECT_TRUE(m_Text->IsEnabled());
    EXPECT_EQ(m_Text->m_Text, "PERFECT");
    // The colour's own opacity is not used: the pop starts from nothing and has made one step.
    EXPECT_NEAR(m_Text->m_Color.a, 1.0f / 15.0f, 1e-4f);
    // Scale runs from 0.01 to 1, so one step of fifteen gives about 0.076.
    EXPECT_NEAR(m_Text->GetTransform()->GetLocalScale().x, 0.01f + 0.99f / 15.0f, 1e-4f);
    // With the step already made this is 8 of 15, about 0.53, which the tolerance allows for.
    RunFrames(7); // half of the quarter-second pop in
    EXPECT_NEAR(m_Text->m_Color.a, 0.5f, 0.07f);
    // 33 steps in all, 0.55 s: past the pop in at 0.25 s and short of the stay's end at 0.75 s.
    RunFrames(25); // staying
    EXPECT_FALSE(ended);
    EXPECT_GT(m_Text->m_Color.a, 0.9f);
    // 63 steps, 1.05 s, just over the full second of pop in, stay and pop out.
    RunFrames(30); // the rest of the stay and the pop out
    EXPECT_TRUE(ended);
    EXPECT_FALSE(m_Text->IsEnabled());
}

// The pop in ends on the message at its full size and opacity, whatever the frame rate, and the
// pop out on nothing.
TEST_F(Gauge, AMessageReachesItsFullSizeAndOpacity)
{
    // At 30 and 45 fps the pop lasts 7.5 and 11.25 frames, so its last step overshoots and must
    // still land exactly on the end values.
    for (float fps : {60.0f, 30.0f, 45.0f}) {
        bool ended = false;
        m_Gauge->DisplayMessage("GOOD", Color(0.2f, 0.8f, 0.3f, 0.5f), [&] { ended = true; });
        // Just past the quarter-second pop in, well within the half-second stay.
        const int popFrames = static_cast<int>(std::ceil(0.25f * fps)) + 2;
        for (int frame = 0; frame < popFrames; ++frame) GetRuntime().RunFrame(1.0f / fps);
        EXPECT_EQ(m_Text->m_Color.a, 1.0f) << fps << " fps";
        EXPECT_EQ(m_Text->GetTransform()->GetLocalScale(), Vector3(1.0f)) << fps << " fps";
        // Stops on the frame that reports the end, so the final opacity and scale must already be
        // set by then. The cap of 60 keeps a message that never ends from hanging the test.
        for (int frame = 0; frame < 60 && !ended; ++frame) GetRuntime().RunFrame(1.0f / fps);
        EXPECT_TRUE(ended);
        EXPECT_EQ(m_Text->m_Color.a, 0.0f) << fps << " fps";
        EXPECT_NEAR(m_Text->GetTransform()->GetLocalScale().x, 0.01f, 1e-6f);
    }
}

TEST_F(Gauge, FeedbackMessagesAreNumbered)
{
    GameObject* object = GameObject::Create("Feedback");
    object->SetActive(false);
    FeedbackMessage* feedback = object->AddComponent<FeedbackMessage>();
    feedback->m_MessageText = m_Text;
    feedback->m_MessagePopDuration = 0.1f;
    // Numbers count from 0: 1 is "GREAT", and 2 is one past the end and must throw.
    feedback->m_MessagesData = {{"GOOD", ColorWhite}, {"GREAT", ColorRed}};
    object->SetActive(true);
    feedback->DisplayMessage(1, nullptr);
    EXPECT_EQ(m_Text->m_Text, "GREAT");
    // Only the colour channels are compared, since opacity is still partway through the pop.
    EXPECT_TRUE(AreEqual(Vector3(m_Text->m_Color), Vector3(ColorRed)));
    EXPECT_NEAR(m_Text->m_Color.a, 1.0f / 6.0f, 1e-4f) << "one step of a tenth-second pop";
    RunFrames(20);
    EXPECT_FALSE(m_Text->IsEnabled());
    EXPECT_THROW(feedback->DisplayMessage(2, nullptr), EngineError);
}
