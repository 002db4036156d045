/*
 * Plays the quench as one press and release, steered by phase changes and touch events. A phase
 * change to SOAKING records the container and its resting position; the touch then starts two
 * sequences side by side, one moving the container and one filling the gauge. The release stops
 * both, reads the gauge where it stands, and starts the lift and the message, whose callback hands
 * the game on. m_IsPlaying and m_IsDipping gate the handlers, so a release counts after a dip has
 * begun and a second release does nothing.
 */
#include "game/soaking/SoakingManager.h"
#include "game/core/Format.h"
#include "game/data/LevelChecks.h"
#include "game/data/LevelData.h"
#include "game/flow/GameManager.h"
#include "game/fsm/FSMManager.h"
#include "game/fx/SelectiveBloom.h"
#include "game/input/InputManager.h"
#include "game/object/MetalObject.h"
#include "game/object/MetalObject_Container.h"
#include "game/object/PassiveManager.h"
#include "game/object/PlateParts.h"
#include "game/screens/RoundGaugeView.h"
#include "game/soaking/SoakingView.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Sprite.h"

namespace Game {

FORGE_DEFINE_TYPE(SoakingManager)

void SoakingManager::DeclareFields(Fields<SoakingManager>& _Fields)
{
    _Fields.Add("m_EndPicto", &SoakingManager::m_EndPicto);
    _Fields.Add("m_BucketPrefab", &SoakingManager::m_BucketPrefab);
    _Fields.Add("m_BucketPos", &SoakingManager::m_BucketPos);
    _Fields.Add("m_BucketRot", &SoakingManager::m_BucketRot);
    _Fields.Add("m_LoweringDuation", &SoakingManager::m_LoweringDuation);
    _Fields.Add("m_LoweringCurve", &SoakingManager::m_LoweringCurve);
    _Fields.Add("m_ObjectFX", &SoakingManager::m_ObjectFX);
    _Fields.Add("m_SmokeFX", &SoakingManager::m_SmokeFX);
    _Fields.Add("m_SmokeFXPosition", &SoakingManager::m_SmokeFXPosition);
    _Fields.Add("m_SmokeFXRotation", &SoakingManager::m_SmokeFXRotation);
    _Fields.Add("m_WaterFX", &SoakingManager::m_WaterFX);
    _Fields.Add("m_WaterFXPosition", &SoakingManager::m_WaterFXPosition);
    _Fields.Add("m_WaterFXRotation", &SoakingManager::m_WaterFXRotation);
}

void SoakingManager::Start()
{
    m_GameManager = GameManager::Instance();
    m_InputManager = InputManager::Instance();
    m_GaugeView = RoundGaugeView::Instance();
    m_SoakingView = SoakingView::Instance();
    m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped([this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
    // Both touch subscriptions are kept in members so that UnsubscribeTouches can drop them once
    // the quench is over, while the phase subscription stays.
    m_TouchSubscription = m_InputManager->OnTouch.SubscribeScoped([this] { Dip(); });
    m_TouchUpSubscription = m_InputManager->OnTouchUp.SubscribeScoped([this] { EndDipping(); });
}

void SoakingManager::UnsubscribeTouches()
{
    m_TouchSubscription.Reset();
    m_TouchUpSubscription.Reset();
}

void SoakingManager::OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase)
{
    // Left early (a development key): later touches belong to the phases that follow.
    if (_OldPhase == GamePhase::SOAKING && _NewPhase != GamePhase::SOAKING && m_IsPlaying) {
        // Clearing the flag turns Dip and EndDipping into no-ops, so a finger lifted after the
        // phase was left gives no score and no message.
        m_IsPlaying = false;
        m_BubbleSound.Stop();
        UnsubscribeTouches();
    }
    switch (_NewPhase) {
    case GamePhase::POURING:
        m_Bucket = Instantiate(*m_BucketPrefab, m_BucketPos, Euler(m_BucketRot));
        break;
    case GamePhase::FORGE:
    case GamePhase::CUT: ClearTank(); break;
    case GamePhase::SOAKING: OnSoakingStarted(); break;
    default: break;
    }
}

void SoakingManager::ClearTank()
{
    // Each handle is tested first: the steam effects are optional, and a level can reach forging
    // or cutting with nothing to clear.
    if (m_Bucket) Destroy(m_Bucket.Get());
    if (m_SmokeFXInstance) Destroy(m_SmokeFXInstance->GetGameObject());
    if (m_ObjectFXInstance) Destroy(m_ObjectFXInstance->GetGameObject());
}

void SoakingManager::OnSoakingStarted()
{
    m_IsPlaying = true;
    m_MetalContainer = PassiveManager::Instance()->m_Container;
    if (m_SmokeFX) m_SmokeFXInstance = Instantiate(*m_SmokeFX, m_SmokeFXPosition, Euler(m_SmokeFXRotation));
    if (m_ObjectFX) MakeObjectSteam();
    // Despite its name this is an offset along the up axis: with -9 and a container resting at
    // height 2, the dip ends at height -7.
    m_LowestXPos = m_GameManager->GetSoakingDepth();
    m_MetalContainerTr = m_MetalContainer->GetTransform();
    // Taken before the first move, because both the dip's target and the lift's target are worked
    // out from it.
    m_StartPosition = m_MetalContainerTr->GetPosition();
}

void SoakingManager::MakeObjectSteam()
{
    // Laid over the plate's mesh holder, so that the mesh, given in the holder's space, sits where
    // the plate is; it moves with the container.
    const Transform* holder = m_MetalContainer->GetMetalObject()->m_Mesh->GetMeshFilter().GetTransform();
    m_ObjectFXInstance = Instantiate(*m_ObjectFX, holder->GetPosition(), holder->GetRotation(), m_MetalContainer->GetTransform());
    const std::shared_ptr<Mesh> mesh = m_MetalContainer->GetMetalObject()->m_Mesh->GetMeshFilter().GetSharedMesh();
    for (ParticleSystem* system : m_ObjectFXInstance->GetComponentsInChildren<ParticleSystem>()) {
        // Systems with another emission shape keep it; the mesh goes to those that emit from one.
        if (system->m_Shape == ParticleShape::MESH) system->SetShapeMesh(mesh);
    }
}

void SoakingManager::Dip()
{
    // m_IsDipping is not cleared on release, so one dip is all this manager plays.
    if (!m_IsPlaying || m_IsDipping) return;
    m_IsDipping = true;
    if (m_SmokeFXInstance) m_SmokeFXInstance->Play();
    // True in the frame the press begins, which tells a fresh touch from a finger that was already
    // down.
    if (Input::GetMouseButtonDown(0)) {
        m_SoakingView->HideHand();
        m_SoakingView->ShowGauge();
    } else {
        // A finger held from before the quench (a pour held to its end): the cast goes in at once,
        // so the gauge comes up at once where the thumb is, asking to keep holding.
        const Vector3 thumb = Input::MousePosition();
        m_SoakingView->ShowGaugeAtThumb(Vector2(thumb.x, thumb.y));
    }
    // The two sequences run independently: with the default lowering time of one second the cast
    // is down while the gauge still has about two seconds to fill.
    StartSequence(MoveContainer(m_StartPosition + VectorUp * m_LowestXPos));
    StartSequence(FillGauge());
}

void SoakingManager::EndDipping()
{
    if (!m_IsPlaying || !m_IsDipping) return;
    // Cleared before the lift starts, because MoveContainer reads it at its halfway point: on the
    // way out the splash appears without the hiss or the boiling loop.
    m_IsPlaying = false;
    m_BubbleSound.Stop();
    // Freezes the gauge at its present value and ends the dip, which would otherwise go on setting
    // the position against the lift. It has to come before the lift and the message are started,
    // or it would stop them too.
    StopAllSequences();
    m_SoakingView->HideKeepHolding();
    StartSequence(MoveContainer(m_StartPosition));
    const RoundGaugeView::GaugeStep& step = m_GaugeView->GetGaugeStep();
    // A band score of 20 gives 20 / 25 = 0.8; a score of 25 or more gives 1.
    m_Score = Mathf::Clamp01(step.m_Score / c_StepScoreScale);
    Log::Info("Soaking score : " + FormatTwoDecimals(m_Score));
    StartSequence(m_GaugeView->DisplayMessageCoroutine(step.m_MessageText, step.m_MessageColor, [this] { NextPhase(); }));
    if (m_ObjectFXInstance) Destroy(m_ObjectFXInstance->GetGameObject());
}

void SoakingManager::NextPhase()
{
    // EndDipping has already cleared m_IsPlaying, so the phase change that follows skips the
    // early-leave branch of OnGamePhaseChanged.
    m_GameManager->OnSoakingDone();
    UnsubscribeTouches();
    m_IsPlaying = false;
}

Sequence SoakingManager::MoveContainer(Vector3 _Target)
{
    // Starts from where the container is now, not from an end point, so a release halfway down
    // lifts it without a jump. That shorter way still takes the full m_LoweringDuation.
    const Vector3 from = m_MetalContainerTr->GetPosition();
    // The plates' glow dies down with the move, so that taking it off at the end shows no jump.
    std::vector<std::pair<Ref<SelectiveBloom>, float>> glows;
    for (const Ref<MetalObject>& plate : m_MetalContainer->m_Objects) {
        if (plate && plate->m_Bloom) glows.emplace_back(plate->m_Bloom, plate->m_Bloom->Strength);
    }
    bool splash = false;
    float t = 0.0f;
    for (;;) {
        // Tested before the step, so the final position is held for a frame before the glow is
        // taken off and the sequence ends.
        if (t >= 1.0f) {
            m_MetalContainer->RemoveBloom();
            co_return;
        }
        t += Time::DeltaTime() / m_LoweringDuation;
        const float k = m_LoweringCurve.Evaluate(t);
        m_MetalContainerTr->SetPosition(Lerp(from, _Target, k));
        for (auto& [glow, strength] : glows) {
            // The clamp keeps a curve that overshoots from driving the strength below zero or
            // above where it began. At k = 0.25 a glow of 2 is down to 1.5.
            if (glow) glow->Strength = strength * (1.0f - Mathf::Clamp01(k));
        }
        // Halfway is measured in time, not along the curve: with a lowering time of one second the
        // splash comes just after half a second. The flag keeps it to one splash per move.
        if (!splash && t > 0.5f) {
            splash = true;
            if (m_WaterFX) Instantiate(*m_WaterFX, m_WaterFXPosition, Euler(m_WaterFXRotation));
            // Going in (the phase still plays), the hot cast hisses and the water boils round it.
            if (m_IsPlaying) {
                Audio::Play("QuenchHiss");
                m_BubbleSound.Play("QuenchBubbles");
            }
        }
        co_await NextFrame();
    }
}

Sequence SoakingManager::FillGauge()
{
    m_HapticTime = Time::GetTime();
    float t = 0.0f;
    while (t < 1.0f) {
        if (Time::GetTime() - m_HapticTime > c_HapticInterval) {
            m_HapticTime = Time::GetTime();
            m_GameManager->DoHaptic(HapticType::LIGHT_IMPACT);
            Audio::Play("GaugeTick");
        }
        // Holding for 1.5 seconds brings t to about 0.5. Once the gauge is full this sequence
        // ends, but the phase goes on waiting for the release.
        t += Time::DeltaTime() / c_GaugeDuration;
        m_GaugeView->SetPercent(t);
        co_await NextFrame();
    }
}

// The depth goes straight into the dip's target, so a value that is not finite would end up in the
// container's position.
void SoakingManager::CheckLevel(const LoadContext& _Context, const LevelData& _Level) { CheckFinite(_Context, "m_SoakingDepth", _Level.m_SoakingDepth); }

} // namespace Game
