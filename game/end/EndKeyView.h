#pragma once
// EndKeyView: the screen of the key challenge: a hand that slides back and forth, showing that
// the key is pushed into the lock, until the player first touches.

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"
#include "game/screens/View.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
} // namespace Engine

namespace Game {

class EndKeyView : public View<EndKeyView> {
    FORGE_OBJECT_TYPE(EndKeyView, ViewBase)
public:
    Ref<CanvasGroup> m_HandGroup;
    float m_HandShowDuration = 0.0f;
    AnimationCurve m_HandShowCurve;
    Ref<RectTransform> m_HandTr;
    AnimationCurve m_HandMoveCurve;
    Vector2 m_MinPos{0.0f}; // the two ends of the hand's slide (anchored positions)
    Vector2 m_MaxPos{0.0f};
    float m_HandDuration = 0.0f; // one slide

    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::END_KEY; }
    // Fades in and starts the slide.
    void Show() override;
    // The fade of the hint; the slide goes on under it.
    void HideHand();

private:
    Sequence HandSlide();
    Sequence Slide(Vector2 _From, Vector2 _To);
    SequenceHandle m_Slide;
};

} // namespace Game
