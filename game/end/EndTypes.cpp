#include "game/end/EndTypes.h"
#include "game/end/Archer.h"
#include "game/end/Chest.h"
#include "game/end/EndKeyManager.h"
#include "game/end/EndKeyView.h"
#include "game/end/EndShieldManager.h"
#include "game/end/EndShieldView.h"

namespace Game {

void RegisterEndTypes()
{
    TypeRegistry::Register<EndShieldManager>();
    TypeRegistry::Register<EndShieldView>();
    TypeRegistry::Register<Archer>();
    TypeRegistry::Register<EndKeyManager>();
    TypeRegistry::Register<EndKeyView>();
    TypeRegistry::Register<Chest>();
}

} // namespace Game
