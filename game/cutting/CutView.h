#pragma once
// CutView: the screen of the cutting phase: a hand that pulses, inviting the player to press
// and hold anywhere.

#include "game/screens/View.h"

namespace Game {

class CutView : public View<CutView> {
    FORGE_OBJECT_TYPE(CutView, ViewBase)
public:
    Ref<Transform> m_TutoHandTr;
    float m_TutoHandScaleFactor = 0.0f;   // scale at the top of a pulse
    float m_TutoHandScaleDuration = 0.0f; // seconds a half-pulse
    AnimationCurve m_TutoHandScaleCurve;

    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::CUT; }
    void Show() override;
    void Hide() override;

private:
    SequenceHandle m_Pulse;
};

} // namespace Game
