#include "game/GameTypes.h"
#include "game/bordering/BorderingTypes.h"
#include "game/camera/MainCamera.h"
#include "game/core/Common.h"
#include "game/cutting/CuttingTypes.h"
#include "game/data/LevelData.h"
#include "game/data/MetalData.h"
#include "game/end/EndTypes.h"
#include "game/flow/GameManager.h"
#include "game/flow/MainMenuView.h"
#include "game/flow/Preload.h"
#include "game/flow/TrackerManager.h"
#include "game/forging/ForgingTypes.h"
#include "game/fsm/FSMManager.h"
#include "game/fsm/PhaseScorePreview.h"
#include "game/fsm/PhaseWatch.h"
#include "game/fx/AutoRotate.h"
#include "game/fx/BloomEngine.h"
#include "game/fx/BloomRegistry.h"
#include "game/fx/FX.h"
#include "game/fx/FXManager.h"
#include "game/fx/ParticleFX.h"
#include "game/fx/Rotate.h"
#include "game/fx/SelectiveBloom.h"
#include "game/fx/SelfDestroy.h"
#include "game/fx/UV_Panning.h"
#include "game/input/InputManager.h"
#include "game/object/ObjectTypes.h"
#include "game/pouring/MetalButton.h"
#include "game/pouring/PouringDrop.h"
#include "game/pouring/PouringEmitter.h"
#include "game/pouring/PouringManager.h"
#include "game/pouring/PouringMould.h"
#include "game/pouring/PouringView.h"
#include "game/pouring/SpreadOutMesh.h"
#include "game/save/SaveManager.h"
#include "game/screens/BarSystem.h"
#include "game/screens/CurrencyView.h"
#include "game/screens/FailureView.h"
#include "game/screens/FeedbackMessage.h"
#include "game/screens/PictoSystem.h"
#include "game/screens/RoundGaugeView.h"
#include "game/screens/SettingsView.h"
#include "game/screens/SuccessView.h"
#include "game/screens/UIBinding.h"
#include "game/screens/UpdatePictoInfo.h"
#include "game/soaking/SoakingTypes.h"
#include "game/validation/ValidationTypes.h"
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
    RegisterObjectTypes();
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
    // The runner's figures per phase: a frame shows the phase dispatched last (an inner change,
    // such as VALIDATION from within PRE_VALIDATION, included), before any dispatch none.
    static std::string s_ShownPhase;
    FSMManager::onGamePhaseChanged().Subscribe([](GamePhase, GamePhase _New) { s_ShownPhase = EnumName(_New); });
    hooks.frameLabel = [] { return s_ShownPhase; };
    hooks.preferenceKeys = SaveManager::SavedKeys();
    return hooks;
}

} // namespace Game
