/*
 * Registers the bot's skill type with the engine's type registry.
 */
#include "game/autoplay/AutoplayTypes.h"
#include "game/autoplay/AutoplaySkill.h"
#include "platform/core/TypeInfo.h"

namespace Game {

void RegisterAutoplayTypes()
{
    TypeRegistry::Register<AutoplaySkill>();
}

} // namespace Game
