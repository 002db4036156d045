#pragma once
// PhaseScorePreview: a fixed score for one phase, so that preview scenes can show the result
// screens as a finished level would fill them, without playing the phase.

#include "game/core/EngineNames.h"
#include "game/fsm/PhaseScore.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

#include <memory>

namespace Engine {
class Sprite;
} // namespace Engine

namespace Game {

class PhaseScorePreview : public Component, public IPhaseScore {
    FORGE_OBJECT_TYPE(PhaseScorePreview, Component)
public:
    ScoredPhase m_Phase = ScoredPhase::SOAKING;
    float m_Score = 1.0f;
    std::shared_ptr<const Sprite> m_EndPicto;

    ScoredPhase GetScoredPhase() const override { return m_Phase; }
    float GetPhaseScore() const override { return m_Score; }
    std::shared_ptr<const Sprite> GetEndPicto() const override { return m_EndPicto; }
};

} // namespace Game
