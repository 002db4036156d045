/*
 * Enters the effect, bloom and motion components in the type registry with a single call. A new
 * component of this kind needs its own line in the function to be registered along with them.
 */
#include "game/fx/FxTypes.h"
#include "game/fx/AutoRotate.h"
#include "game/fx/BloomEngine.h"
#include "game/fx/BloomRegistry.h"
#include "game/fx/CoolingGlow.h"
#include "game/fx/FX.h"
#include "game/fx/FXManager.h"
#include "game/fx/ParticleFX.h"
#include "game/fx/Rotate.h"
#include "game/fx/SelectiveBloom.h"
#include "game/fx/SelfDestroy.h"
#include "game/fx/UV_Panning.h"

namespace Game {

void RegisterFxTypes()
{
    TypeRegistry::Register<FXManager>();
    TypeRegistry::Register<FX>();
    TypeRegistry::Register<AutoRotate>();
    TypeRegistry::Register<Rotate>();
    TypeRegistry::Register<CoolingGlow>();
    TypeRegistry::Register<SelfDestroy>();
    TypeRegistry::Register<UV_Panning>();
    // The seven particle kinds are entered one by one. Their base ParticleFX is not, and its
    // protected constructor keeps it from being made on its own.
    TypeRegistry::Register<FX_Spark>();
    TypeRegistry::Register<FX_CutSpark>();
    TypeRegistry::Register<FX_ForgeChip>();
    TypeRegistry::Register<FX_PouringSplash>();
    TypeRegistry::Register<FX_ArrowImpact>();
    TypeRegistry::Register<FX_ChestOpening>();
    TypeRegistry::Register<FX_SoakingSmoke>();
    TypeRegistry::Register<SelectiveBloom>();
    TypeRegistry::Register<BloomRegistry>();
    TypeRegistry::Register<BloomEngine>();
}

} // namespace Game
