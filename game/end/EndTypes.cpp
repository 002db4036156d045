/*
 * Puts the components of the shield, key and sword challenges into the type registry in one call,
 * so a new component of this group needs its own line here.
 */
#include "game/end/EndTypes.h"
#include "game/data/LevelChecks.h"
#include "game/end/Archer.h"
#include "game/end/Chest.h"
#include "game/end/EndKeyManager.h"
#include "game/end/EndKeyView.h"
#include "game/end/EndShieldManager.h"
#include "game/end/EndShieldView.h"
#include "game/end/EndSwordManager.h"
#include "game/end/EndSwordView.h"
#include "game/end/Sliced.h"
#include "game/end/TrySlicing.h"

namespace Game {

void RegisterEndTypes()
{
    TypeRegistry::Register<EndShieldManager>();
    TypeRegistry::Register<EndShieldView>();
    TypeRegistry::Register<Archer>();
    TypeRegistry::Register<EndKeyManager>();
    TypeRegistry::Register<EndKeyView>();
    TypeRegistry::Register<Chest>();
    TypeRegistry::Register<EndSwordManager>();
    TypeRegistry::Register<EndSwordView>();
    TypeRegistry::Register<TrySlicing>();
    TypeRegistry::Register<Sliced>();
    // Only the function's address is handed over here; the key challenge is the one end that adds
    // a check.
    AddLevelCheck(&EndKeyManager::CheckLevel);
}

} // namespace Game
