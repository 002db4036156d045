#pragma once
// CutView: the screen of the cutting phase. It asks of the player only what will work now: while
// the torch is down and waiting, a pulsing hand and "Hold to cut"; while a finger held from before
// the torch came down is still on the screen (such a press does not cut), a hint to lift it and
// press again; nothing while the torch moves or cuts, so the plate stays clear.

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"
#include "game/screens/View.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"

namespace Engine {
class CanvasGroup;
class Transform;
} // namespace Engine

namespace Game {

// What the cutting screen asks of the player.
enum class CutPrompt { NONE, HOLD, LIFT };
FORGE_ENUM_NAMES(CutPrompt, NONE, HOLD, LIFT)

class CutView : public View<CutView> {
    FORGE_OBJECT_TYPE(CutView, ViewBase)
public:
    Ref<Transform> m_TutoHandTr;
    float m_TutoHandScaleFactor = 0.0f;   // scale at the top of a pulse
    float m_TutoHandScaleDuration = 0.0f; // seconds a half-pulse
    AnimationCurve m_TutoHandScaleCurve;
    Ref<CanvasGroup> m_HoldGroup;         // the hand and "Hold to cut"
    Ref<CanvasGroup> m_LiftGroup;         // lift the finger and press again
    float m_PromptFadeDuration = 0.0f;    // seconds of a prompt's fade in or out

    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::CUT; }
    void Show() override;
    void Hide() override;
    void Update() override;

    // The prompt fades in, the others out.
    void SetPrompt(CutPrompt _Prompt) { m_Prompt = _Prompt; }
    CutPrompt GetPrompt() const { return m_Prompt; }

private:
    SequenceHandle m_Pulse;
    CutPrompt m_Prompt = CutPrompt::NONE;
};

} // namespace Game
