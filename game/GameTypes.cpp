#include "game/GameTypes.h"
#include "game/autoplay/AutoplayRun.h"
#include "game/autoplay/AutoplayTypes.h"
#include "game/bordering/BorderingTypes.h"
#include "game/camera/CameraTypes.h"
#include "game/content/AssetCheck.h"
#include "game/core/EngineNames.h"
#include "game/cutting/CuttingTypes.h"
#include "game/data/DataTypes.h"
#include "game/end/EndTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/forging/ForgingTypes.h"
#include "game/fsm/FSMManager.h"
#include "game/fsm/FsmTypes.h"
#include "game/fx/FxTypes.h"
#include "game/input/InputTypes.h"
#include "game/object/ObjectTypes.h"
#include "game/pouring/PouringTypes.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveTypes.h"
#include "game/screens/ScreenTypes.h"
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
    // Every folder registers its own types, and the checks of the level fields it reads: the
    // shared folders first, then the phases.
    RegisterFsmTypes();
    RegisterDataTypes();
    RegisterSaveTypes();
    RegisterInputTypes();
    RegisterScreenTypes();
    RegisterFlowTypes();
    RegisterCameraTypes();
    RegisterObjectTypes();
    RegisterValidationTypes();
    RegisterFxTypes();
    RegisterPouringTypes();
    RegisterSoakingTypes();
    RegisterForgingTypes();
    RegisterCuttingTypes();
    RegisterBorderingTypes();
    RegisterEndTypes();

    RegisterAutoplayTypes();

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
    AutoplayRun::AddTo(hooks);
    AssetCheck::AddTo(hooks);
    return hooks;
}

} // namespace Game
