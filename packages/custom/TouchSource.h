#pragma once
// ITouchSource: what the package's input controllers listen to: the three touch events of the
// game's input manager, and the pointer's position. The game's InputManager implements it, so
// the package does not depend on the game.

#include "packages/custom/EngineNames.h"
#include "platform/core/Event.h"
#include "platform/math/MathTypes.h"

namespace CustomPackages {

class ITouchSource {
public:
    virtual ~ITouchSource() = default;
    virtual Event<>& GetTouchDownEvent() = 0;
    virtual Event<>& GetTouchEvent() = 0;
    virtual Event<>& GetTouchUpEvent() = 0;
    // The pointer's position in screen pixels (z = 0).
    virtual Vector3 ReadTouchPosition() = 0;
};

} // namespace CustomPackages
