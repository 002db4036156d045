/*
 * Runs the forging phase. Entering FORGE takes the top plate from the container and fills the tool
 * list; after that the player's input arrives through OnSelectTool, MoveTool, MoveToolEnd,
 * OnReturnKey and Validation, the last of which ends the phase through GameManager. In a tutorial
 * level, m_TutorialStep leads through choosing a tool, forging, turning the object over, forging
 * again and validating, and each step unlocks the next control. The turn-over runs as a sequence
 * over several frames, during which m_IsReturningKey blocks forging.
 */
#include "game/forging/ForgeManager.h"
#include "game/core/Format.h"
#include "game/data/LevelChecks.h"
#include "game/data/ToolData.h"
#include "game/flow/GameManager.h"
#include "game/forging/ForgeView.h"
#include "game/forging/MetalObject_Mesh.h"
#include "game/forging/Tool.h"
#include "game/fsm/FSMManager.h"
#include "game/object/MetalObject.h"
#include "game/object/MetalObject_Container.h"
#include "game/object/PassiveManager.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Sprite.h"

namespace Game {

FORGE_DEFINE_TYPE(ForgeManager)

void ForgeManager::DeclareFields(Fields<ForgeManager>& _Fields)
{
    _Fields.Add("m_EndPicto", &ForgeManager::m_EndPicto);
    _Fields.Add("m_InputCenter", &ForgeManager::m_InputCenter);
    _Fields.Add("m_InputRect", &ForgeManager::m_InputRect);
    _Fields.Add("m_ToolSpeed", &ForgeManager::m_ToolSpeed);
    _Fields.Add("m_SoftForgeSpeedFactor", &ForgeManager::m_SoftForgeSpeedFactor);
    _Fields.Add("m_HardSpeedFactor", &ForgeManager::m_HardSpeedFactor);
    _Fields.Add("m_ErrorPercentTolerance", &ForgeManager::m_ErrorPercentTolerance);
    _Fields.Add("m_ToolSpot", &ForgeManager::m_ToolSpot);
    _Fields.Add("m_ReturnCurve", &ForgeManager::m_ReturnCurve);
    _Fields.Add("m_HapticsRate", &ForgeManager::m_HapticsRate);
}

namespace {

// A turn-over takes half a second.
constexpr float c_ReturnSpeed = 2.0f;

Quaternion Yaw(float _Degrees) { return AngleAxis(_Degrees, VectorUp); }

} // namespace

void ForgeManager::Awake()
{
    m_GameManager = GameManager::Instance();
    m_PassiveManager = PassiveManager::Instance();
    m_ForgeView = ForgeView::Instance();
    m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped([this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void ForgeManager::OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase)
{
    // The tool in hand belongs to this phase, so it is destroyed on leaving it; m_LevelObject is
    // kept, which lets GetScore still answer afterwards.
    if (_OldPhase == GamePhase::FORGE && m_CurrentTool) {
        Destroy(m_CurrentTool->GetGameObject());
        m_CurrentTool = nullptr;
    }
    if (_NewPhase == GamePhase::FORGE) OnForgeStarted();
}

void ForgeManager::OnForgeStarted()
{
    m_LevelData = m_GameManager->m_CurrentLevel;
    m_ObjectContainer = m_PassiveManager->m_Container;
    // The last plate poured is the one forged. It is used without a null test, so the stack must
    // not be empty here.
    m_LevelObject = m_ObjectContainer->GetMetalObject();
    m_LevelObject->EnableForgeHelper(true);
    // The view and m_Tools are filled in the same order, because OnSelectTool receives an index
    // into m_Tools.
    for (const std::shared_ptr<ToolData>& tool : m_LevelData->m_Tools) {
        m_ForgeView->RegisterTool(*tool, true, 0);
        m_Tools.push_back(tool);
    }
    m_IsTutorial = m_GameManager->m_IsTutorial;
    // The tutorial starts with no tool in hand and with turning over and validating locked. Other
    // levels take tool 0 at once, which needs at least one tool; CheckLevel demands that of levels
    // that forge.
    if (m_IsTutorial) {
        m_IsToolChosen = false;
        m_TutorialStep = TutorialStep::TOOL_CHOICE;
        m_ForgeView->ShowToolHint(true);
        m_ForgeView->SetReturnInteractable(false);
        m_ForgeView->SetValidationInteractable(false);
    } else {
        m_ForgeView->ShowToolHint(false);
        m_ForgeView->SelectTool(0, false);
        ShowHand(true);
        ChangeTool(0);
    }
    m_ForgeView->ShowReturnHint(false);
    m_ForgeView->ShowValidationHint(false);
}

void ForgeManager::ShowHand(bool _Show)
{
    m_IsHandDisplayed = _Show;
    m_ForgeView->ShowHand(_Show);
}

// Replaces the tool in hand with a new instance at m_ToolSpot, turned 180 degrees about z. An
// index outside m_Tools makes at() throw.
void ForgeManager::ChangeTool(int _Index)
{
    if (m_CurrentTool) Destroy(m_CurrentTool->GetGameObject());
    const ToolData& data = *m_Tools.at(static_cast<size_t>(_Index));
    GameObject* tool = Instantiate(*data.m_Tool, m_ToolSpot, Euler(0.0f, 0.0f, 180.0f));
    m_CurrentTool = tool->GetComponent<Tool>();
}

void ForgeManager::OnSelectTool(int _Index)
{
    // Only the first choice advances the tutorial; later ones just change the tool.
    if (m_IsTutorial && !m_IsToolChosen) {
        m_IsToolChosen = true;
        m_ForgeView->ShowToolHint(false);
        ShowHand(true);
        m_TutorialStep = TutorialStep::FIRST_FORGE;
    }
    ChangeTool(_Index);
}

// Moves the plate against the tool and returns the step that was allowed, or zero during a
// turn-over. Height is dropped, so forging stays in the horizontal plane. For example, an offset
// of 1 along x at speed 2 over 0.1 s asks for 0.2; a factor of 0.5 from PrepareOffset leaves 0.1,
// so the plate is given -0.1 and the caller gets 0.1.
Vector3 ForgeManager::MoveTool(const Vector3& _Offset)
{
    if (m_IsReturningKey) return VectorZero;
    if (m_IsHandDisplayed) ShowHand(false);
    const Vector3 step = _Offset * m_ToolSpeed * Time::DeltaTime();
    const Vector3 flat(step.x, 0.0f, step.z);
    MetalObject_Mesh& plate = MetalObject_Mesh::Of(*m_LevelObject);
    const float factor = plate.PrepareOffset(-flat);
    const Vector3 allowed = flat * factor;
    plate.Move(-allowed);
    return allowed;
}

// Advances the tutorial once the score is high enough. With a threshold of 0.8, the first side
// must score above 0.4 to unlock turning over, and the second pass above 0.8 to unlock validation;
// an equal score is not enough.
void ForgeManager::MoveToolEnd()
{
    if (!m_IsTutorial) return;
    const float score = GetScore();
    if (m_TutorialStep == TutorialStep::FIRST_FORGE && score > m_GameManager->m_Threshold * 0.5f) {
        m_TutorialStep = TutorialStep::WAIT_TO_RETURN;
        m_ForgeView->ShowReturnHint(true);
        m_ForgeView->SetReturnInteractable(true);
    } else if (m_TutorialStep == TutorialStep::SECOND_FORGE && score > m_GameManager->m_Threshold) {
        m_TutorialStep = TutorialStep::WAIT_TO_VALIDATE;
        m_ForgeView->ShowValidationHint(true);
        m_ForgeView->SetValidationInteractable(true);
    }
}

void ForgeManager::OnReturnKey()
{
    if (m_IsTutorial && m_TutorialStep == TutorialStep::WAIT_TO_RETURN) {
        m_TutorialStep = TutorialStep::SECOND_FORGE;
        m_ForgeView->ShowReturnHint(false);
    }
    // Set before the sequence starts, so MoveTool refuses input from the first frame on. The
    // disabled button keeps a second turn from starting during this one.
    m_IsReturningKey = true;
    m_ForgeView->SetReturnInteractable(false);
    StartSequence(ReturnKey());
}

// Turns the object over by moving its holder between two poses: the level's passive offset and
// rotation, and the same offset with x negated and 180 degrees added. An offset x of 0.3 at 30
// degrees goes to -0.3 at 210 degrees, and the next turn goes back. The tool glides to m_ToolSpot
// meanwhile, with its collider off.
Sequence ForgeManager::ReturnKey()
{
    Ref<Tool> tool = m_CurrentTool;
    if (tool) tool->m_Collider->SetEnabled(false);
    const Vector3 offset = m_LevelData->m_PassivePosOffset;
    const Vector3 mirrored(-offset.x, offset.y, offset.z);
    const float rotation = m_LevelData->m_PassiveRotation;
    const Vector3 from = m_IsKeyReturned ? mirrored : offset;
    const Vector3 to = m_IsKeyReturned ? offset : mirrored;
    const float fromAngle = m_IsKeyReturned ? rotation + 180.0f : rotation;
    const float toAngle = m_IsKeyReturned ? rotation : rotation + 180.0f;
    const Vector3 toolFrom = tool ? tool->GetTransform()->GetPosition() : m_ToolSpot;
    Transform* holder = m_ObjectContainer->GetTransform();
    for (float t = 0.0f; t < 1.0f;) {
        t += c_ReturnSpeed * Time::DeltaTime();
        const float c = m_ReturnCurve.Evaluate(t);
        // Tested on each pass, since OnSelectTool can replace the tool while the sequence waits
        // for the next frame. A replacement is created at m_ToolSpot already and needs no moving.
        if (tool) tool->GetTransform()->SetPosition(Lerp(toolFrom, m_ToolSpot, c));
        holder->SetPositionAndRotation(Lerp(from, to, c), Yaw(Mathf::Lerp(fromAngle, toAngle, c)));
        co_await NextFrame();
    }
    // Sets the exact end pose, whatever value the curve gave on the last pass, so that the next
    // turn starts from where this one stopped.
    holder->SetPositionAndRotation(to, Yaw(toAngle));
    m_IsReturningKey = false;
    m_IsKeyReturned = !m_IsKeyReturned;
    m_ForgeView->SetReturnInteractable(true);
    // The tool may have been changed meanwhile; the one in hand is switched back on.
    if (m_CurrentTool) m_CurrentTool->m_Collider->SetEnabled(true);
}

void ForgeManager::Validation()
{
    if (m_IsTutorial && m_TutorialStep == TutorialStep::WAIT_TO_VALIDATE) {
        m_ForgeView->ShowValidationHint(false);
        m_ForgeView->SetValidationInteractable(false);
    }
    Log::Info("Forging score : " + FormatTwoDecimals(GetScore()));
    m_GameManager->OnForgingDone();
}

float ForgeManager::GetScore() const
{
    // A level left before its forging has nothing forged to score.
    if (!m_LevelObject) return 0.0f;
    // The tolerance is a bonus on the measured precision, capped at 1: with 0.05, a precision of
    // 0.90 scores 0.95 and 0.98 scores 1. The tutorial thresholds are compared with this raised
    // score.
    return Mathf::Clamp01(m_LevelObject->GetPrecision() + m_ErrorPercentTolerance);
}

// Checks at load time what the forging phase later uses without testing: at least one tool, each
// with a template holding a Tool component, and an icon. Levels without forging are not checked.
void ForgeManager::CheckLevel(const LoadContext& _Context, const LevelData& _Level)
{
    if (!_Level.m_HasForging) return;
    if (_Level.m_Tools.empty()) _Context.FailField("m_Tools", "the level forges (m_HasForging) but offers no tool: expected \"@Tools/...\" entries");
    for (size_t i = 0; i < _Level.m_Tools.size(); ++i) {
        const std::string field = "m_Tools[" + std::to_string(i) + "]";
        const ToolData* tool = _Level.m_Tools[i].get();
        // The next line dereferences the tool, so this relies on FailField not returning.
        if (!tool) _Context.FailField(field, "expected a tool, got none");
        if (!tool->m_Tool || !tool->m_Tool->GetComponent<Tool>()) _Context.FailField(field, "the tool has no template with a Tool (m_Tool)");
        if (!tool->m_Icon) _Context.FailField(field, "the tool has no icon for its button (m_Icon)");
    }
}

} // namespace Game
