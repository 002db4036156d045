#pragma once
// BorderView: the screen of the bordering phase. A hand pulses, inviting the player to press and
// hold anywhere, and fades once the grinding starts; in the tutorial a hint tells the player to
// let go while an obstacle comes.

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"
#include "game/screens/View.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Transform;
} // namespace Engine

namespace Game {

class BorderView : public View<BorderView> {
    FORGE_OBJECT_TYPE(BorderView, ViewBase)
public:
    Ref<GameObject> m_ReleaseHint;
    Ref<CanvasGroup> m_HandGroup;      // the hand's opacity
    float m_HandShowDuration = 0.0f;   // seconds of its fade
    AnimationCurve m_HandShowCurve;
    Ref<Transform> m_TutoHandTr;       // the hand image
    float m_TutoHandScaleFactor = 0.0f;   // scale at the top of a pulse
    float m_TutoHandScaleDuration = 0.0f; // seconds a half-pulse
    AnimationCurve m_TutoHandScaleCurve;

    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::BORDER; }
    void Show() override;
    void Hide() override;

    // Fades the hand out, once; the pulse ends when it is gone.
    void HideHand();
    void ShowReleaseHint();
    void HideReleaseHint();

private:
    Sequence FadeHand();
    SequenceHandle m_HandFade;
};

} // namespace Game
