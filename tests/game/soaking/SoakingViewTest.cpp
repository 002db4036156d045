/*
 * Checks the soaking screen by itself, without the game scene: which gauge skin it picks, how the
 * hand pulses, and how hand and gauge fade. MakeView builds the screen by hand with short, round
 * durations, so the expected values can be worked out in frames at sixty to the second. Waking the
 * view picks the skin and starts the pulse, so its fields have to be filled in before its object
 * is switched on.
 */
#include "game/soaking/SoakingView.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace Game;

class SoakingViewTest : public TestSupport::RuntimeFixture {
protected:
    // A screen with three gauge skins, switched off as in the scene; a hand that pulses to 1.5
    // times its size in a fifth of a second, and fades in a quarter of a second.
    SoakingView* MakeView()
    {
        GameObject* object = GameObject::Create("SoakingView");
        object->SetActive(false);
        SoakingView* view = object->AddComponent<SoakingView>();
        view->m_Group = object->AddComponent<CanvasGroup>();
        for (int i = 0; i < 3; ++i) {
            GameObject* skin = GameObject::Create("Skin" + std::to_string(i));
            // Each skin starts off, so one found on later was switched on by the view.
            skin->SetActive(false);
            view->m_GaugeGroupList.push_back(skin->AddComponent<CanvasGroup>());
        }
        GameObject* hand = GameObject::Create("Hand");
        view->m_HandGroup = hand->AddComponent<CanvasGroup>();
        // A new object has a plain transform; the hand's field needs a RectTransform, so it is
        // swapped first.
        view->m_TutoHandTr = static_cast<RectTransform*>(GameObject::Create("HandImage")->ReplaceTransform(RectTransform::StaticType()));
        view->m_TutoHandScaleFactor = 1.5f;
        view->m_TutoHandScaleDuration = 0.2f;
        view->m_TutoHandScaleCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        view->m_HandShowDuration = 0.25f;
        view->m_HandShowCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
        object->SetActive(true);
        return view;
    }
    static int SkinsOn(const SoakingView& _View)
    {
        int on = 0;
        for (const auto& skin : _View.m_GaugeGroupList) on += skin->GetGameObject()->IsActiveSelf() ? 1 : 0;
        return on;
    }
};

TEST_F(SoakingViewTest, OneGaugeSkinIsPickedAtRandomAndSwitchedOn)
{
    std::set<std::string> picked;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // Starts a new runtime for each seed. The seeds are fixed, so the picks do not depend on
        // when the test runs.
        StartRuntime(FORGE_ASSETS_DIR, seed);
        SoakingView* view = MakeView();
        ASSERT_TRUE(view->m_GaugeGroup);
        EXPECT_EQ(SkinsOn(*view), 1);
        EXPECT_TRUE(view->m_GaugeGroup->GetGameObject()->IsActiveSelf());
        EXPECT_EQ(view->m_Group->m_Alpha, 0.0f) << "the screen starts hidden";
        picked.insert(view->m_GaugeGroup->GetGameObject()->GetName());
    }
    // The set drops repeats, so three names mean that each of the three skins was picked at least
    // once in twenty runs.
    EXPECT_EQ(picked.size(), 3u) << "every skin comes up";
}

TEST_F(SoakingViewTest, TheHandPulsesWithoutEnd)
{
    SoakingView* view = MakeView();
    auto scale = [&] { return view->m_TutoHandTr->GetLocalScale().x; };
    RunFrames(5); // half of the growth (6 of 12 steps, counting the one at the start)
    // Half of the way from 1 to 1.5 is 1.25. A step is worth 0.5 / 12, about 0.042, so being one
    // frame off already fails.
    EXPECT_NEAR(scale(), 1.25f, 0.03f);
    // 11 frames and the step at the start make 12, the whole fifth of a second.
    RunFrames(6);
    EXPECT_NEAR(scale(), 1.5f, 1e-4f) << "fully grown";
    RunFrames(13);
    EXPECT_NEAR(scale(), 1.0f, 1e-4f) << "back to its size";
    // Many pulses later the exact point is not worked out, only that the scale has stayed between
    // its two ends.
    RunFrames(12 * 20);
    EXPECT_GE(scale(), 1.0f);
    EXPECT_LE(scale(), 1.5f);
    // The scale may have been exactly 1 a frame ago; a moving hand is above it on the next.
    RunFrames(1);
    EXPECT_GT(scale(), 1.0f) << "still pulsing";
}

TEST_F(SoakingViewTest, TheHandFadesOutAndTheGaugeInExactlyToTheirEnds)
{
    SoakingView* view = MakeView();
    // Set to zero by hand, so that the fade in has a distance to cover.
    view->m_GaugeGroup->m_Alpha = 0.0f;
    view->HideHand();
    view->ShowGauge();
    // 7 of the 15 frames in a quarter second: both fades are still under way.
    RunFrames(7);
    EXPECT_GT(view->m_HandGroup->m_Alpha, 0.0f);
    EXPECT_LT(view->m_GaugeGroup->m_Alpha, 1.0f);
    // 16 frames in all, one past the end, where the alphas must be exactly 0 and 1, with no
    // remainder from the curve.
    RunFrames(9);
    EXPECT_EQ(view->m_HandGroup->m_Alpha, 0.0f);
    EXPECT_EQ(view->m_GaugeGroup->m_Alpha, 1.0f);
}
