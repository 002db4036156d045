/*
 * Moves the camera rig as the game's phases change. Awake subscribes OnGamePhaseChanged, which
 * records the phase, asks m_CCPT for a projection and starts Move, a sequence that blends the
 * transform over the following frames. Some of these moves end by asking FSMManager for the next
 * phase, so the rig both follows the phase machine and drives it. Validation reuses Move outside a
 * phase change, and WalkingMotion changes the height alone. The phase must be recorded before the
 * projection is asked for, as the far-plane rule reads it.
 */
#include "game/camera/MainCamera.h"
#include "game/data/LevelChecks.h"
#include "game/data/LevelData.h"
#include "game/flow/GameManager.h"
#include "game/fsm/FSMManager.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"

namespace Game {

FORGE_DEFINE_TYPE(MainCamera)

void MainCamera::DeclareFields(Fields<MainCamera>& _Fields)
{
    // Each key string is tied to its member by hand, so renaming a member leaves its key as it
    // was. m_EnteringPhase and m_PhaseSubscription are left out: they are running state, not
    // settings.
    _Fields.Add("m_Camera", &MainCamera::m_Camera);
    _Fields.Add("m_FrontCamera", &MainCamera::m_FrontCamera);
    _Fields.Add("m_Shaker", &MainCamera::m_Shaker);
    _Fields.Add("m_CCPT", &MainCamera::m_CCPT);
    _Fields.Add("m_WalkingMagnitude", &MainCamera::m_WalkingMagnitude);
    _Fields.Add("m_WalkingDuration", &MainCamera::m_WalkingDuration);
    _Fields.Add("m_WalkingCurve", &MainCamera::m_WalkingCurve);
    _Fields.Add("m_MainMenuPos", &MainCamera::m_MainMenuPos);
    _Fields.Add("m_MainMenuRot", &MainCamera::m_MainMenuRot);
    _Fields.Add("m_PouringPos", &MainCamera::m_PouringPos);
    _Fields.Add("m_PouringRot", &MainCamera::m_PouringRot);
    _Fields.Add("m_PouringFOV", &MainCamera::m_PouringFOV);
    _Fields.Add("m_ForgePos", &MainCamera::m_ForgePos);
    _Fields.Add("m_ForgeRot", &MainCamera::m_ForgeRot);
    _Fields.Add("m_ForgeFOV", &MainCamera::m_ForgeFOV);
    _Fields.Add("m_ObjectTransitionPos", &MainCamera::m_ObjectTransitionPos);
    _Fields.Add("m_ObjectTransitionRot", &MainCamera::m_ObjectTransitionRot);
    _Fields.Add("m_ObjectTransitionFOV", &MainCamera::m_ObjectTransitionFOV);
    _Fields.Add("m_SoakingPos", &MainCamera::m_SoakingPos);
    _Fields.Add("m_SoakingRot", &MainCamera::m_SoakingRot);
    _Fields.Add("m_SoakingFOV", &MainCamera::m_SoakingFOV);
    _Fields.Add("m_ValidationPos", &MainCamera::m_ValidationPos);
    _Fields.Add("m_ValidationRot", &MainCamera::m_ValidationRot);
    _Fields.Add("m_ValidationFOV", &MainCamera::m_ValidationFOV);
    _Fields.Add("m_TransitionDuration", &MainCamera::m_TransitionDuration);
    _Fields.Add("m_TransitionCurve", &MainCamera::m_TransitionCurve);
    _Fields.Add("m_EndShieldFOV", &MainCamera::m_EndShieldFOV);
    _Fields.Add("m_EndSwordFOV", &MainCamera::m_EndSwordFOV);
    _Fields.Add("m_EndKeyFOV", &MainCamera::m_EndKeyFOV);
}

void MainCamera::Awake()
{
    m_FrontCamera->SetEnabled(false);
    // The far plane of sword levels, decided on the phase being entered when the projection
    // change is asked for. (The recorded phase would not do: END_TRANSITION is entered from
    // within the validation's dispatch, while the recorded phase is still CUT or BORDER.)
    m_CCPT->SetSwordFarRule([this] {
        // The phase is tested first, so GameManager is consulted only in the two end phases. On a
        // sword level END_TRANSITION gives true and CUT false; on a level without a sword end both
        // give false.
        return (m_EnteringPhase == GamePhase::END_TRANSITION || m_EnteringPhase == GamePhase::END_SWORD) &&
               GameManager::Instance()->GetCurrentLevel().m_HasSwordEnd;
    });
    m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped([this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void MainCamera::OnGamePhaseChanged(GamePhase, GamePhase _NewPhase)
{
    // Comes before the switch because the ToPersp and ToOrtho calls below may ask the far-plane
    // rule, which must see the new phase.
    m_EnteringPhase = _NewPhase;
    switch (_NewPhase) {
    case GamePhase::MENU: SetPlacement(m_MainMenuPos, m_MainMenuRot); break;
    case GamePhase::MENU_TO_POURING:
        m_CCPT->ToPersp(m_PouringFOV);
        // The third argument is the phase Move asks for on arrival. The cases that pass one must
        // stay the same three that RunsPhase names; those that pass nullopt leave the next phase
        // to other code.
        StartSequence(Move(m_PouringPos, m_PouringRot, GamePhase::POURING));
        break;
    case GamePhase::POURING_TO_PASSIVE:
        // m_ForgeFOV and m_EndKeyFOV go to ToOrtho, the other FOV fields to ToPersp, so their
        // values are not interchangeable: the defaults are 5 against 60.
        m_CCPT->ToOrtho(m_ForgeFOV);
        StartSequence(Move(m_ForgePos, m_ForgeRot, GamePhase::PASSIVE));
        break;
    case GamePhase::SOAKING_TRANSITION:
        m_CCPT->ToPersp(m_SoakingFOV);
        StartSequence(Move(m_SoakingPos, m_SoakingRot, GamePhase::SOAKING));
        break;
    case GamePhase::OBJECT_TRANSITION:
        m_CCPT->ToPersp(m_ObjectTransitionFOV);
        StartSequence(Move(m_ObjectTransitionPos, m_ObjectTransitionRot, std::nullopt));
        break;
    case GamePhase::END_TRANSITION: {
        const GameManager& game = *GameManager::Instance();
        const LevelData& level = game.GetCurrentLevel();
        // A key end is tested first and wins if a level sets both flags; a level with neither gets
        // the shield value.
        if (level.m_HasKeyEnd) m_CCPT->ToOrtho(m_EndKeyFOV);
        else m_CCPT->ToPersp(level.m_HasSwordEnd ? m_EndSwordFOV : m_EndShieldFOV);
        StartSequence(Move(game.GetCameraEndPos(), game.GetCameraEndRot(), std::nullopt));
        break;
    }
    default: break;
    }
}

void MainCamera::SetPlacement(const Vector3& _Position, const Vector3& _Rotation)
{
    GetTransform()->SetPositionAndRotation(_Position, Euler(_Rotation));
}

// The vectors are taken by value because the coroutine goes on after the call returns, when a
// reference to a caller's temporary would dangle.
Sequence MainCamera::Move(Vector3 _Position, Vector3 _Rotation, std::optional<GamePhase> _NextPhase)
{
    // The start is read once, so a move begins wherever the camera stands and each step blends
    // from that fixed point instead of from the previous step.
    const Vector3 fromPosition = GetTransform()->GetPosition();
    const Quaternion fromRotation = GetTransform()->GetRotation();
    const Quaternion toRotation = Euler(_Rotation);
    for (float t = 0.0f; t < 1.0f;) {
        // With a duration of 1 s and frames of 0.3 s, t runs 0.3, 0.6, 0.9, 1.2: the last step may
        // ask the curve for a value past 1.
        t += Time::DeltaTime() / m_TransitionDuration;
        const float k = m_TransitionCurve.Evaluate(t);
        GetTransform()->SetPositionAndRotation(Lerp(fromPosition, _Position, k), QuatLerp(fromRotation, toRotation, k));
        co_await NextFrame();
    }
    // Sets the exact target a frame after the last step, whatever the curve gave at its end, and
    // before the phase change, so listeners find the camera in place.
    GetTransform()->SetPositionAndRotation(_Position, toRotation);
    if (_NextPhase) FSMManager::Instance()->ChangePhase(*_NextPhase);
}

void MainCamera::Validation()
{
    // After the forge the camera looks straight down in orthographic projection, after cutting
    // and bordering at an angle in perspective: the object shown for its check is framed the
    // same way after either.
    m_CCPT->ToPersp(m_ValidationFOV);
    StartSequence(Move(m_ValidationPos, m_ValidationRot, std::nullopt));
}

void MainCamera::Shake() { m_Shaker->Shake(false); }

void MainCamera::EnableFrontCamera(bool _Enable) { m_FrontCamera->SetEnabled(_Enable); }

void MainCamera::Walking() { StartSequence(WalkingMotion()); }

Sequence MainCamera::WalkingMotion()
{
    // The height is taken once as the middle of the walk; reading it again each cycle would let
    // the camera drift.
    const float origin = GetTransform()->GetPosition().y;
    if (FSMManager::Instance()->CurrentPhase() != GamePhase::END_SWORD) co_return;
    // The phase is looked at between cycles, not within one, so a walk under way when END_SWORD
    // ends finishes its current cycle first.
    do {
        for (float t = 0.0f; t < 1.0f;) {
            t += Time::DeltaTime() / m_WalkingDuration;
            // With origin 2 and magnitude 0.1, curve values 0, 0.5 and 1 give heights 1.9, 2.0 and
            // 2.1. Just y is replaced; x and z are read afresh, so sideways movement made
            // elsewhere is kept.
            const float height = Mathf::Lerp(origin - m_WalkingMagnitude, origin + m_WalkingMagnitude, m_WalkingCurve.Evaluate(t));
            const Vector3 position = GetTransform()->GetPosition();
            GetTransform()->SetPosition(Vector3(position.x, height, position.z));
            co_await NextFrame();
        }
    } while (FSMManager::Instance()->CurrentPhase() == GamePhase::END_SWORD);
}

// Static, so RegisterCameraTypes can hand it over as a plain function with no rig in existence.
void MainCamera::CheckLevel(const LoadContext& _Context, const LevelData& _Level)
{
    CheckFinite(_Context, "m_CameraPos", _Level.m_CameraPos);
    CheckFinite(_Context, "m_CameraRot", _Level.m_CameraRot);
}

} // namespace Game
