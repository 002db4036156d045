#include "game/cutting/CuttingTypes.h"
#include "game/cutting/CutView.h"
#include "game/cutting/CuttingHole.h"
#include "game/cutting/CuttingTool.h"

namespace Game {

void RegisterCuttingTypes()
{
    TypeRegistry::Register<CuttingTool>();
    TypeRegistry::Register<CuttingHole>();
    TypeRegistry::Register<CutView>();
}

} // namespace Game
