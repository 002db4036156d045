#pragma once
// IPhaseScore: what a scored phase controller tells the game controller at the end of a level.
// The game controller visits the scored phases in a fixed order (ScoredPhase's order) and asks
// the controller of each phase the level has.

#include "game/Common.h"
#include "platform/ui/Sprite.h"

#include <memory>

namespace Game {

enum class ScoredPhase { SOAKING, FORGING, BORDERING, CUTTING, KEY_END, SHIELD_END, SWORD_END };
FORGE_ENUM_NAMES(ScoredPhase, SOAKING, FORGING, BORDERING, CUTTING, KEY_END, SHIELD_END, SWORD_END)

class IPhaseScore {
public:
    virtual ~IPhaseScore() = default;
    virtual ScoredPhase GetScoredPhase() const = 0;
    // The phase score, 0..1.
    virtual float GetPhaseScore() const = 0;
    // The picture shown for the phase on the success screen.
    virtual std::shared_ptr<const Sprite> GetEndPicto() const = 0;
};

} // namespace Game
