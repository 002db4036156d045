#pragma once
// The phases one level walks through. The numbers are compared and must stay as they are; the
// order a level visits them in is not the numeric order.

#include "game/core/EngineNames.h"
#include "platform/core/TypeInfo.h"

namespace Game {

enum class GamePhase : int32_t {
    MENU = 0,
    MENU_TO_POURING = 1,
    POURING = 2,
    POURING_TO_PASSIVE = 3,
    PASSIVE = 4,
    FORGE = 5,
    OBJECT_TRANSITION = 6,
    CUT = 7,
    BORDER = 8,
    SOAKING_TRANSITION = 9,
    SOAKING = 10,
    END_TRANSITION = 11,
    END_SWORD = 12,
    END_SHIELD = 13,
    END_KEY = 14,
    PRE_VALIDATION = 15,
    VALIDATION = 16,
    SUCCESS = 17,
    FAILURE = 18,
};
FORGE_ENUM_NAMES(GamePhase, MENU, MENU_TO_POURING, POURING, POURING_TO_PASSIVE, PASSIVE, FORGE, OBJECT_TRANSITION, CUT, BORDER,
                 SOAKING_TRANSITION, SOAKING, END_TRANSITION, END_SWORD, END_SHIELD, END_KEY, PRE_VALIDATION, VALIDATION, SUCCESS,
                 FAILURE)

} // namespace Game
