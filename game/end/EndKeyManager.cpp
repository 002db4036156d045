/*
 * Turns phase changes and drag events into the key challenge, with each longer action played as a
 * sequence over several frames. The menu phase must come first, because it stores the level and
 * creates the chest that the challenge then uses. A drag moves the key, and its release chooses
 * between the winning and the failing sequence by the key's depth alone. m_IsPlaying,
 * m_TryRunning, m_RotateDone and m_Unlocked are shared between the input handlers and the
 * sequences, and decide when input counts. The win path ends by reporting success to the game
 * manager; the fail path ends by giving control back to the player.
 */
#include "game/end/EndKeyManager.h"
#include "game/camera/MainCamera.h"
#include "game/core/Format.h"
#include "game/core/SetLayer.h"
#include "game/data/LevelChecks.h"
#include "game/end/Chest.h"
#include "game/end/EndKeyView.h"
#include "game/end/EndMotion.h"
#include "game/flow/GameManager.h"
#include "game/fsm/FSMManager.h"
#include "game/object/MetalObject.h"
#include "game/object/MetalObject_Container.h"
#include "game/object/PassiveManager.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/services/Audio.h"
#include "platform/ui/Sprite.h"

namespace Game {

FORGE_DEFINE_TYPE(EndKeyManager)

void EndKeyManager::DeclareFields(Fields<EndKeyManager>& _Fields)
{
    _Fields.Add("m_EndPicto", &EndKeyManager::m_EndPicto);
    _Fields.Add("m_FailPenalty", &EndKeyManager::m_FailPenalty);
    _Fields.Add("m_ChestPrefab", &EndKeyManager::m_ChestPrefab);
    _Fields.Add("m_ChestPosition", &EndKeyManager::m_ChestPosition);
    _Fields.Add("m_ShakingMagnitude", &EndKeyManager::m_ShakingMagnitude);
    _Fields.Add("m_ShakingDuration", &EndKeyManager::m_ShakingDuration);
    _Fields.Add("m_ShakingCurve", &EndKeyManager::m_ShakingCurve);
    _Fields.Add("m_KeyZRange", &EndKeyManager::m_KeyZRange);
    _Fields.Add("m_KeyZWinRange", &EndKeyManager::m_KeyZWinRange);
    _Fields.Add("m_Speed", &EndKeyManager::m_Speed);
    _Fields.Add("m_EndTransitionDuration", &EndKeyManager::m_EndTransitionDuration);
    _Fields.Add("m_EndCameraPos", &EndKeyManager::m_EndCameraPos);
    _Fields.Add("m_EndCameraRot", &EndKeyManager::m_EndCameraRot);
    _Fields.Add("m_EndCameraFOV", &EndKeyManager::m_EndCameraFOV);
    _Fields.Add("m_EndCurve", &EndKeyManager::m_EndCurve);
    _Fields.Add("m_RotateKeyDuration", &EndKeyManager::m_RotateKeyDuration);
    _Fields.Add("m_FailRotateKeyDuration", &EndKeyManager::m_FailRotateKeyDuration);
    _Fields.Add("m_RotateKeyCurve", &EndKeyManager::m_RotateKeyCurve);
    _Fields.Add("m_RemoveKeyDuration", &EndKeyManager::m_RemoveKeyDuration);
    _Fields.Add("m_RemoveKeyCurve", &EndKeyManager::m_RemoveKeyCurve);
}

void EndKeyManager::Awake()
{
    m_GameManager = GameManager::Instance();
    m_MainCamera = MainCamera::Instance();
    m_EndView = EndKeyView::Instance();
    m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped([this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

// The floor of 0 also covers a score set from elsewhere, since m_Score is public.
float EndKeyManager::GetScore() const { return std::max(m_Score, 0.0f); }

// The chest is created only if none exists yet, so a return to the menu does not add a second one.
// A phase other than the menu or the challenge switches input off.
void EndKeyManager::OnGamePhaseChanged(GamePhase, GamePhase _NewPhase)
{
    if (_NewPhase == GamePhase::MENU) {
        m_LevelData = m_GameManager->m_CurrentLevel;
        // The chest stands in the workshop from the start of a key level.
        if (m_LevelData->m_HasKeyEnd && !m_Chest) m_Chest = Instantiate(*m_ChestPrefab, m_ChestPosition, QuaternionIdentity);
    } else if (_NewPhase == GamePhase::END_KEY) {
        OnKeyChallenge();
    } else {
        m_IsPlaying = false;
    }
}

// Takes over the passive phase's object as the key. m_Chest and m_LevelData are used unchecked, so
// the menu phase of a key level must have run before.
void EndKeyManager::OnKeyChallenge()
{
    m_IsPlaying = true;
    m_MainCamera->EnableFrontCamera(true);
    m_Key = PassiveManager::Instance()->m_Container;
    m_Chest->CreateKeyMould(*m_LevelData->m_KeyMould);
    m_Key->GetMetalObject()->SetPerfectMesh();
    GameObject* key = m_Key->GetGameObject();
    // The layer has to be read before the next call overwrites it; ChestUnlocked puts it back.
    m_KeyLayer = key->GetLayer();
    SetLayer(*key, LayerMask::NameToLayer("Front"), true);
    m_Transform = m_Key->GetTransform();
}

void EndKeyManager::OnStartMove(const Vector3&)
{
    // m_TutoVisible makes the hint fade on the first touch only, so later touches do not start the
    // fade again.
    if (m_IsPlaying && m_TutoVisible) HideTuto();
}

void EndKeyManager::HideTuto()
{
    m_TutoVisible = false;
    m_EndView->HideHand();
}

// Clamps the target depth, then covers a share of the distance to it. With the key at z 1.0, an
// offset of 0.5 and a range of 0 to 1.2, the target is 1.2; at speed 10 and a frame of 0.02 s the
// share is 0.2, so the key moves 0.04 to 1.04. A key within the range stays there as long as speed
// times frame time is between 0 and 1.
void EndKeyManager::OnMove(const Vector3& _Offset)
{
    if (!TakesInput() || !(Magnitude(_Offset) > Mathf::Epsilon)) return;
    const Vector3 key = m_Transform->GetPosition();
    const float z = Mathf::Clamp(key.z + _Offset.z, m_KeyZRange.x, m_KeyZRange.y);
    m_Transform->SetPosition(key + Vector3(0.0f, 0.0f, (z - key.z) * m_Speed * Time::DeltaTime()));
}

void EndKeyManager::OnEndMove(const Vector3&)
{
    if (m_IsPlaying) TryToUnlock();
}

// Tests only whether the key now lies in the winning band; whether the chest has already been won
// is kept in m_Unlocked.
bool EndKeyManager::IsChestUnlocked() const
{
    const float z = m_Transform->GetPosition().z;
    return m_KeyZWinRange.x <= z && z <= m_KeyZWinRange.y;
}

void EndKeyManager::TryToUnlock()
{
    // m_RotateDone is false while the key turns, m_TryRunning covers the whole failed try
    // including the jiggle and pull-back, and m_Unlocked stays true after a win. A release during
    // any of these starts nothing.
    if (!m_RotateDone || m_TryRunning || m_Unlocked) return;
    Log::Debug(std::string("Key tried at z ") + FormatTwoDecimals(m_Transform->GetPosition().z) + (IsChestUnlocked() ? ": it turns" : ": it does not turn"));
    if (IsChestUnlocked()) {
        // Set before the sequence starts, so that drags and further tries are refused from this
        // moment.
        m_Unlocked = true;
        StartSequence(ChestUnlocked());
    } else {
        StartSequence(FailedToUnlock());
    }
}

// Turns the key about z by _ToRot degrees relative to its present angle, so -15 followed by 15
// cancel out. _Duration divides the frame time and must be above 0.
Sequence EndKeyManager::RotateKey(float _ToRot, float _Duration)
{
    const float from = EulerAngles(m_Transform->GetRotation()).z;
    const float to = from + _ToRot;
    m_RotateDone = false;
    for (float t = 0.0f; t < 1.0f;) {
        t += Time::DeltaTime() / _Duration;
        // Interpolating the unwrapped angles keeps the full turns: from 0 to -405 the key passes
        // through more than one revolution, and the remainder, equivalent to -45, is what gets
        // applied.
        const float z = Mathf::Fmod(Mathf::Lerp(from, to, m_RotateKeyCurve.Evaluate(t)), 360.0f);
        const Vector3 angles = EulerAngles(m_Transform->GetRotation());
        m_Transform->SetRotation(Euler(angles.x, angles.y, z));
        co_await NextFrame();
    }
    m_RotateDone = true;
}

// Waits for the turn to finish before the lock shape goes and the lid opens, then hands over to
// the camera glide, which ends the level.
Sequence EndKeyManager::ChestUnlocked()
{
    Audio::Play("KeyTurn");
    co_await RotateKey(-405.0f, m_RotateKeyDuration);
    m_Chest->PlayOpenFX();
    Audio::Play("ChestOpen");
    m_Chest->DestroyKeyMould();
    m_GameManager->DoHaptic(HapticType::HEAVY_IMPACT);
    m_Chest->m_Animator->SetBool("Open", true);
    m_MainCamera->EnableFrontCamera(false);
    // Back among the scene, the key stays in the lock (the main camera leaves "Front" out).
    SetLayer(*m_Key->GetGameObject(), m_KeyLayer, true);
    m_MainCamera->m_CCPT->ToPersp(m_EndCameraFOV);
    StartSequence(CameraTransition());
}

Sequence EndKeyManager::CameraTransition()
{
    // The starting pose is read once before the loop; reading it each frame would blend from an
    // already moved camera and distort the curve.
    const Ref<Transform> camera = m_MainCamera->GetTransform();
    const Vector3 from = camera->GetPosition();
    const Quaternion fromRota = camera->GetRotation();
    const Quaternion toRota = Euler(m_EndCameraRot);
    for (float t = 0.0f; t < 1.0f;) {
        t += Time::DeltaTime() / m_EndTransitionDuration;
        const float k = m_EndCurve.Evaluate(t);
        camera->SetPositionAndRotation(Lerp(from, m_EndCameraPos, k), QuatLerp(fromRota, toRota, k));
        co_await NextFrame();
    }
    Log::Info("Key score : " + FormatTwoDecimals(GetScore()));
    // Success is reported only after the glide, so the closing view is reached before the game
    // moves on.
    m_GameManager->OnSuccess();
}

// Plays the turn, jiggle, turn back and pull-back strictly one after another, with m_TryRunning
// held throughout so that no drag competes for the key's position.
Sequence EndKeyManager::FailedToUnlock()
{
    m_TryRunning = true;
    // The key turns a little and is stopped: the lock's click without its bolt.
    Audio::Play("KeyTurn", 0.6f, 1.15f);
    co_await RotateKey(-15.0f, m_FailRotateKeyDuration);
    m_GameManager->DoHaptic(HapticType::LIGHT_IMPACT);
    co_await Shaking();
    m_GameManager->DoHaptic(HapticType::LIGHT_IMPACT);
    co_await RotateKey(15.0f, m_FailRotateKeyDuration);
    m_GameManager->DoHaptic(HapticType::LIGHT_IMPACT);
    const Vector3 from = m_Transform->GetPosition();
    // Only z changes, so the key leaves the lock in a straight line and the next drag begins at
    // the lower end of the range.
    const Vector3 to(from.x, from.y, m_KeyZRange.x);
    for (float t = 0.0f; t < 1.0f;) {
        t += Time::DeltaTime() / m_RemoveKeyDuration;
        m_Transform->SetPosition(Lerp(from, to, m_RemoveKeyCurve.Evaluate(t)));
        co_await NextFrame();
    }
    // The penalty lands once per failed try, after the pull-back. With 0.3, a score of 1.0 falls
    // to 0.7, 0.4, 0.1 and then 0, where the clamp holds it.
    m_Score = Mathf::Clamp01(m_Score - m_FailPenalty);
    m_TryRunning = false;
}

Sequence EndKeyManager::Shaking()
{
    co_await JiggleAlongForward(m_Transform, m_ShakingMagnitude, m_ShakingDuration, m_ShakingCurve);
}

// Levels without a key ending are skipped. OnKeyChallenge dereferences m_KeyMould without testing
// it, so its absence is reported here at load.
void EndKeyManager::CheckLevel(const LoadContext& _Context, const LevelData& _Level)
{
    if (!_Level.m_HasKeyEnd) return;
    if (!_Level.m_KeyMould) _Context.FailField("m_KeyMould", "a key level fits its lock shape in the chest: expected \"@Templates/End/KeyMoulds/...\", got none");
    if (!_Level.m_PerfectMesh) _Context.FailField("m_PerfectMesh", "a key level shows its key's exact shape in the lock: expected \"@Meshes/Plates/...\"");
}

} // namespace Game
