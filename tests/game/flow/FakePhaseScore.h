#pragma once
// Stands in for a phase controller that reports a score.

#include "game/flow/PhaseScore.h"

namespace Game {

class FakePhaseScore : public Component, public IPhaseScore {
    FORGE_OBJECT_TYPE(FakePhaseScore, Component)
public:
    ScoredPhase m_Phase = ScoredPhase::SOAKING;
    float m_Value = 0.0f;
    std::shared_ptr<const Sprite> m_Picture;
    ScoredPhase GetScoredPhase() const override { return m_Phase; }
    float GetPhaseScore() const override { return m_Value; }
    std::shared_ptr<const Sprite> GetEndPicto() const override { return m_Picture; }

    // A new object scoring _Phase with _Value.
    static FakePhaseScore* Create(ScoredPhase _Phase, float _Value);
    // Deactivates the scene's own scored controllers, so a test gives every score itself.
    static void SetSceneControllersAside();
};

} // namespace Game
