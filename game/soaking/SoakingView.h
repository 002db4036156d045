#pragma once
// SoakingView: the quench screen. A hand pulses over the bucket until the first touch, then
// fades out while one gauge skin, picked at random when the screen is created, fades in.
// A dip started by a finger held from before the quench (a pour held to its end) may catch the
// player unawares: then the gauge comes up at once over the thumb, with "Keep holding" under it.

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"
#include "game/screens/View.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"

#include <vector>

namespace Engine {
class CanvasGroup;
class RectTransform;
} // namespace Engine

namespace Game {

class SoakingView : public View<SoakingView> {
    FORGE_OBJECT_TYPE(SoakingView, ViewBase)
public:
    std::vector<Ref<CanvasGroup>> m_GaugeGroupList; // the gauge skins, switched off in the scene
    Ref<CanvasGroup> m_HandGroup;
    float m_HandShowDuration = 0.0f;
    AnimationCurve m_HandShowCurve;
    Ref<RectTransform> m_TutoHandTr;
    float m_TutoHandScaleFactor = 1.0f;
    float m_TutoHandScaleDuration = 0.0f; // seconds per half-pulse
    AnimationCurve m_TutoHandScaleCurve;
    Ref<CanvasGroup> m_GaugeGroup;
    Ref<CanvasGroup> m_KeepHoldingGroup; // "Keep holding", shown with a gauge at the thumb
    float m_ThumbGaugeHeight = 0.0f;     // canvas units from the thumb up to that gauge's centre
    float m_ThumbGaugeScale = 1.0f;      // of that gauge
    float m_ThumbHintHeight = 0.0f;      // canvas units from the thumb up to the hint's centre

    void Awake() override;
    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::SOAKING; }

    void ShowGauge();
    void HideHand();
    // At once: the hand goes, the gauge and "Keep holding" come up over the screen point _Thumb,
    // kept whole on the screen.
    void ShowGaugeAtThumb(const Vector2& _Thumb);
    void HideKeepHolding();
    // Fades _ToShow from _From to _To over m_HandShowDuration, eased by m_HandShowCurve.
    Sequence ChangeShowCoroutine(Ref<CanvasGroup> _ToShow, float _From, float _To);
};

} // namespace Game
