#include "game/cutting/CuttingTypes.h"
#include "game/cutting/CuttingTool.h"

namespace Game {

void RegisterCuttingTypes()
{
    TypeRegistry::Register<CuttingTool>();
}

} // namespace Game
