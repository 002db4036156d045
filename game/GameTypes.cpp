#include "game/GameTypes.h"

namespace Game {

void RegisterGameTypes() {}

Engine::AppHooks MakeAppHooks()
{
    Engine::AppHooks hooks;
    hooks.registerTypes = &RegisterGameTypes;
    return hooks;
}

} // namespace Game
