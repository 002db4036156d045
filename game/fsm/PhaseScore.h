#pragma once
// IPhaseScore: what a scored phase controller tells the game controller at the end of a level.
// The game controller visits the scored phases in a fixed order (ScoredPhase's order) and asks
// the controller of each phase the level has.

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"
#include "game/fsm/PhaseController.h"
#include "platform/core/TypeInfo.h"

#include <memory>

namespace Engine {
class Sprite;
} // namespace Engine

namespace Game {

enum class ScoredPhase { SOAKING, FORGING, BORDERING, CUTTING, KEY_END, SHIELD_END, SWORD_END };
FORGE_ENUM_NAMES(ScoredPhase, SOAKING, FORGING, BORDERING, CUTTING, KEY_END, SHIELD_END, SWORD_END)

// The phase in which a scored phase is played.
inline GamePhase GamePhaseOf(ScoredPhase _Phase)
{
    switch (_Phase) {
    case ScoredPhase::SOAKING: return GamePhase::SOAKING;
    case ScoredPhase::FORGING: return GamePhase::FORGE;
    case ScoredPhase::BORDERING: return GamePhase::BORDER;
    case ScoredPhase::CUTTING: return GamePhase::CUT;
    case ScoredPhase::KEY_END: return GamePhase::END_KEY;
    case ScoredPhase::SHIELD_END: return GamePhase::END_SHIELD;
    case ScoredPhase::SWORD_END: return GamePhase::END_SWORD;
    }
    return GamePhase::MENU;
}

class IPhaseScore : public virtual IPhaseController {
public:
    virtual ScoredPhase GetScoredPhase() const = 0;
    bool RunsPhase(GamePhase _Phase) const override { return _Phase == GamePhaseOf(GetScoredPhase()); }
    // The phase score, 0..1.
    virtual float GetPhaseScore() const = 0;
    // The picture shown for the phase on the success screen.
    virtual std::shared_ptr<const Sprite> GetEndPicto() const = 0;
};

// The scene's controller of a scored phase, or none.
IPhaseScore* FindPhaseScore(ScoredPhase _Phase);

} // namespace Game
