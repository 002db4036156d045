#include "game/GameTypes.h"
#include "game/Common.h"
#include "game/bordering/BorderingTypes.h"
#include "game/cutting/CuttingTypes.h"
#include "game/end/EndTypes.h"
#include "game/flow/BarSystem.h"
#include "game/flow/CurrencyView.h"
#include "game/flow/FSMManager.h"
#include "game/flow/FailureView.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelData.h"
#include "game/flow/MainCamera.h"
#include "game/flow/MainMenuView.h"
#include "game/flow/MetalData.h"
#include "game/flow/MetalObjectTypes.h"
#include "game/flow/PictoSystem.h"
#include "game/flow/PhaseScorePreview.h"
#include "game/flow/Preload.h"
#include "game/flow/SaveManager.h"
#include "game/flow/SettingsView.h"
#include "game/flow/SuccessView.h"
#include "game/flow/TrackerManager.h"
#include "game/flow/PhaseWatch.h"
#include "game/flow/UIBinding.h"
#include "game/flow/UpdatePictoInfo.h"
#include "game/flow/ValidationTypes.h"
#include "game/flow/RoundGaugeView.h"
#include "game/flow/FeedbackMessage.h"
#include "game/flow/InputManager.h"
#include "game/forging/ForgingTypes.h"
#include "game/fx/AutoRotate.h"
#include "game/fx/FX.h"
#include "game/fx/FXManager.h"
#include "game/fx/Rotate.h"
#include "game/fx/SelfDestroy.h"
#include "game/fx/UV_Panning.h"
#include "game/fx/BloomEngine.h"
#include "game/fx/BloomRegistry.h"
#include "game/fx/ParticleFX.h"
#include "game/fx/SelectiveBloom.h"
#include "game/pouring/MetalButton.h"
#include "game/pouring/PouringDrop.h"
#include "game/pouring/PouringEmitter.h"
#include "game/pouring/PouringManager.h"
#include "game/pouring/PouringMould.h"
#include "game/pouring/PouringView.h"
#include "game/pouring/SpreadOutMesh.h"
#include "game/soaking/SoakingTypes.h"
#include "packages/custom/ChangeCameraProjectionType.h"
#include "packages/custom/InputController.h"
#include "packages/custom/LineRendererPlus.h"
#include "packages/custom/PositionController.h"
#include "packages/custom/ScreenShaker.h"

namespace Game {

void RegisterGameTypes()
{
    // Flow: phases, the game controller, saved progress, screens.
    TypeRegistry::Register<FSMManager>();
    TypeRegistry::Register<GameManager>();
    TypeRegistry::Register<SaveManager>();
    TypeRegistry::Register<Preload>();
    TypeRegistry::Register<UIBinding>();
    TypeRegistry::Register<PhaseWatch>();
    TypeRegistry::Register<TrackerManager>();
    TypeRegistry::Register<LevelData>();
    TypeRegistry::Register<MetalData>();
    TypeRegistry::Register<MainMenuView>();
    TypeRegistry::Register<SettingsView>();
    TypeRegistry::Register<CurrencyView>();
    TypeRegistry::Register<SuccessView>();
    TypeRegistry::Register<FailureView>();
    TypeRegistry::Register<BarSystem>();
    TypeRegistry::Register<PictoSystem>();
    TypeRegistry::Register<UpdatePictoInfo>();
    TypeRegistry::Register<PhaseScorePreview>();
    TypeRegistry::Register<InputManager>();
    TypeRegistry::Register<MainCamera>();
    TypeRegistry::Register<RoundGaugeView>();
    TypeRegistry::Register<FeedbackMessage>();
    RegisterMetalObjectTypes();
    RegisterValidationTypes();

    // Effects and small motion components.
    TypeRegistry::Register<FXManager>();
    TypeRegistry::Register<FX>();
    TypeRegistry::Register<AutoRotate>();
    TypeRegistry::Register<Rotate>();
    TypeRegistry::Register<SelfDestroy>();
    TypeRegistry::Register<UV_Panning>();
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

    // Pouring.
    TypeRegistry::Register<PouringManager>();
    TypeRegistry::Register<SpreadOutMesh>();
    TypeRegistry::Register<PouringEmitter>();
    TypeRegistry::Register<PouringDrop>();
    TypeRegistry::Register<PouringMould>();
    TypeRegistry::Register<PouringView>();
    TypeRegistry::Register<MetalButton>();

    RegisterSoakingTypes();
    RegisterCuttingTypes();
    RegisterBorderingTypes();
    RegisterForgingTypes();
    RegisterEndTypes();

    // The utility package.
    TypeRegistry::Register<CustomPackages::ScreenShaker>();
    TypeRegistry::Register<CustomPackages::ChangeCameraProjectionType>();
    TypeRegistry::Register<CustomPackages::InputController>();
    TypeRegistry::Register<CustomPackages::PositionController>();
    TypeRegistry::Register<CustomPackages::LineRendererPlus>();
}

Engine::AppHooks MakeAppHooks()
{
    Engine::AppHooks hooks;
    hooks.registerTypes = &RegisterGameTypes;
    hooks.flags.push_back({"--trace", "print every phase change as 'frame N: OLD -> NEW'", [] { FSMManager::SetTrace(true); }});
    return hooks;
}

} // namespace Game
