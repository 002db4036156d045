/*
 * Drives the phase from the phase-change event to the final score. The event leads to
 * OnBorderStarted, which prepares the plate and sends out the obstacles; input waits for
 * m_IsPlaying, which a callback from the plate sets. From then on Update turns a held button into
 * OnHold and its release into OnRelease, and OnHold ends the pass once UpdateBorder returns true.
 * A second callback then passes control on to the game manager. OnObstacleTouched comes in from
 * outside this loop and lowers m_Score, while CheckLevel examines level data without needing an
 * instance.
 */
#include "game/bordering/BorderingManager.h"
#include "game/bordering/AObstacle.h"
#include "game/bordering/BorderView.h"
#include "game/bordering/BorderingObstacle.h"
#include "game/bordering/Crack.h"
#include "game/bordering/MetalObject_Border.h"
#include "game/bordering/ObstacleWarning.h"
#include "game/bordering/ObstacleSpot.h"
#include "game/camera/MainCamera.h"
#include "game/core/Format.h"
#include "game/data/LevelChecks.h"
#include "game/data/MetalData.h"
#include "game/flow/GameManager.h"
#include "game/forging/ForgeManager.h"
#include "game/fsm/FSMManager.h"
#include "game/object/MetalObject.h"
#include "game/object/MetalObject_Container.h"
#include "game/object/PassiveManager.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Sprite.h"

#include <algorithm>

namespace Game {

FORGE_DEFINE_TYPE(BorderingManager)

void BorderingManager::DeclareFields(Fields<BorderingManager>& _Fields)
{
    _Fields.Add("m_EndPicto", &BorderingManager::m_EndPicto);
    _Fields.Add("m_HapticsRate", &BorderingManager::m_HapticsRate);
    _Fields.Add("m_ObstaclePrefab", &BorderingManager::m_ObstaclePrefab);
    _Fields.Add("m_ObstaclePenalty", &BorderingManager::m_ObstaclePenalty);
    _Fields.Add("m_CrackPrefab", &BorderingManager::m_CrackPrefab);
    _Fields.Add("m_MinDistTuto", &BorderingManager::m_MinDistTuto);
}

void BorderingManager::Awake()
{
    m_GameManager = GameManager::Instance();
    m_PassiveManager = PassiveManager::Instance();
    m_ForgeManager = ForgeManager::Instance();
    m_MainCamera = MainCamera::Instance();
    m_BorderView = BorderView::Instance();
    // Looked up on this same object and allowed to be absent: WatchObstacles returns at once
    // without it.
    m_ObstacleWarning = GetGameObject()->GetComponent<ObstacleWarning>();
    // The count starts now, so the first light pulse needs more than m_HapticsRate seconds to have
    // passed since Awake.
    m_HapticTime = Time::GetTime();
    m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped([this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void BorderingManager::OnGamePhaseChanged(GamePhase, GamePhase _NewPhase)
{
    if (_NewPhase == GamePhase::BORDER) OnBorderStarted();
}

void BorderingManager::OnBorderStarted()
{
    m_LevelData = m_GameManager->m_CurrentLevel;
    // The plate the forge worked; a level that skips forging borders the top plate as poured.
    m_LevelObject = m_ForgeManager->m_LevelObject;
    if (!m_LevelObject && m_PassiveManager->m_Container) m_LevelObject = m_PassiveManager->m_Container->GetMetalObject();
    // Only the development keys get here without a poured object.
    const std::shared_ptr<const MetalData> metal = m_GameManager->GetMetalData();
    // No pass begins from here: PlayBorder is not called, and its callback is what sets
    // m_IsPlaying.
    if (!m_LevelObject || !metal) {
        Log::Warning("Bordering: there is no poured plate to grind");
        return;
    }
    m_LevelObject->InitBorder(*m_LevelData, metal);
    m_LevelObject->PlayBorder([this] { OnPlayBorderDone(); });
    m_Score = 1.0f;
    m_HasTuto = m_GameManager->IsBorderingTutorial();
    ObstacleInit();
    if (m_HasTuto) {
        m_TutorialStep = TutorialStep::START;
        // Read after ObstacleInit, because the obstacle's own Init fills in m_Speed. The 0 for an
        // empty list is not used, as OnRelease tests for an obstacle before giving the speed back.
        m_ObsBaseSpeed = m_Obstacles.empty() ? 0.0f : m_Obstacles.front()->m_Speed;
    }
}

void BorderingManager::ObstacleInit()
{
    const std::vector<Ref<ObstacleSpot>>& spots = m_LevelObject->GetObstacleSpots();
    if (spots.empty()) return;
    const std::shared_ptr<std::vector<Vector3>> points = m_LevelObject->GetBorderPoints();
    const std::shared_ptr<const MetalData> metal = m_GameManager->GetMetalData();
    m_Obstacles.clear();
    for (const Ref<ObstacleSpot>& spot : spots) {
        AObstacle* obstacle = Instantiate(*m_ObstaclePrefab, m_LevelObject->GetTransform());
        Transform* transform = obstacle->GetTransform();
        transform->SetLocalScale(spot->m_ObstacleScale);
        if (Renderer* renderer = obstacle->GetComponentInChildren<Renderer>()) renderer->SetSharedMaterial(metal->m_ObstacleMaterial);
        const Vector3 place = spot->GetTransform()->GetLocalPosition();
        // The spot's local y becomes the obstacle's z: a spot at (2, 3) gives (2, 0, 3). A
        // BorderingObstacle leaves this place as soon as it walks the edge, and keeps it only if
        // its Init turns the edge down.
        transform->SetLocalPosition(Vector3(place.x, 0.0f, place.y));
        obstacle->Init(spot->m_Speed, points);
        m_Obstacles.push_back(obstacle);
    }
}

void BorderingManager::OnPlayBorderDone() { m_IsPlaying = true; }

void BorderingManager::Update()
{
    // Runs ahead of the m_IsPlaying test because it also hides the warning while the grinder is
    // not down.
    WatchObstacles();
    if (!m_IsPlaying) return;
    // Has to run before the button is read. When it sets OBSTACLE_STOPPED, the held button then
    // meets that state in the same frame; the other way round, the blade would grind one frame
    // more.
    if (m_HasTuto && m_TutorialStep == TutorialStep::HOLD) TutorialSlowDown();
    if (Input::GetMouseButton(0)) {
        if (m_HasTuto) {
            // Stopped in front of the obstacle: holding keeps the blade still until a release.
            if (m_TutorialStep == TutorialStep::OBSTACLE_STOPPED) {
                m_LevelObject->StopBladeRotationAnim(false);
                m_GrinderSound.Stop();
                return;
            }
            m_TutorialStep = TutorialStep::HOLD;
        }
        OnHold();
    }
    // The way out of OBSTACLE_STOPPED: OnRelease sets RELEASE, and the next press goes back to
    // HOLD and grinds again.
    if (Input::GetMouseButtonUp(0)) OnRelease();
}

void BorderingManager::WatchObstacles()
{
    if (!m_ObstacleWarning) return;
    if (!m_IsPlaying || m_Obstacles.empty() || !m_LevelObject) {
        m_ObstacleWarning->Hide();
        return;
    }
    const MetalObject_Border& border = MetalObject_Border::Of(*m_LevelObject);
    const float speed = m_LevelData->m_BorderingSpeed;
    // Turns seconds into length along the edge with the same speed OnHold grinds at, so at speed 4
    // a look 0.5 s ahead asks for the place 2 units on. The forecast thus supposes that the player
    // keeps holding.
    m_ObstacleWarning->Watch(m_Obstacles, [&border, speed](float _Seconds) { return border.PlaceAhead(_Seconds * speed); }, border.m_CheckRadius);
}

void BorderingManager::OnHold()
{
    m_BorderView->HideHand();
    if (Time::GetTime() - m_HapticTime > m_HapticsRate) {
        m_HapticTime = Time::GetTime();
        m_GameManager->DoHaptic(HapticType::LIGHT_IMPACT);
    }
    m_LevelObject->PlayBladeRotationAnim();
    m_GrinderSound.Play("GrinderLoop");
    // The step is scaled by the frame time, so the pace along the edge does not depend on the
    // frame rate. Everything below runs once, on the step that completes the edge.
    if (!m_LevelObject->UpdateBorder(Time::DeltaTime() * m_LevelData->m_BorderingSpeed)) return;
    // Cleared before the closing animation, so that Update reads no more input while the grinder
    // leaves.
    m_IsPlaying = false;
    m_GrinderSound.Stop();
    m_LevelObject->StopBorder([this] { OnStopBorderDone(); });
    for (const Ref<AObstacle>& obstacle : m_Obstacles) {
        if (obstacle) obstacle->Stop();
    }
    m_Obstacles.clear();
}

void BorderingManager::OnRelease()
{
    if (m_HasTuto) {
        m_TutorialStep = TutorialStep::RELEASE;
        // Undoes whatever TutorialSlowDown did to the first obstacle, including a full stop;
        // without this a stopped one would stand in front of the grinder for good.
        if (!m_Obstacles.empty() && m_Obstacles.front()) m_Obstacles.front()->m_Speed = m_ObsBaseSpeed;
        m_BorderView->HideReleaseHint();
    }
    m_LevelObject->StopBladeRotationAnim(true);
    m_GrinderSound.Stop();
}

bool BorderingManager::IsObstacleAhead(const Vector3& _Tool, const Vector3& _Obstacle)
{
    // The grinder runs up the left half (z growing) and down the right half; a place on the
    // line x = 0 is on neither.
    if (_Tool.x < 0.0f && _Obstacle.x < 0.0f) return _Tool.z < _Obstacle.z;
    // Here z falls as the grinder advances: with the tool at z = 3, an obstacle at z = 1 is still
    // to come and one at z = 4 has been passed.
    if (_Tool.x > 0.0f && _Obstacle.x > 0.0f) return _Tool.z > _Obstacle.z;
    return false;
}

void BorderingManager::TutorialSlowDown()
{
    if (m_Obstacles.empty() || !m_Obstacles.front()) return;
    AObstacle& obstacle = *m_Obstacles.front();
    const Vector3 tool = m_LevelObject->GetBorderToolPos();
    const Vector3 obs = obstacle.GetTransform()->GetPosition();
    if (IsObstacleAhead(tool, obs)) {
        const float dist = Distance(tool, obs);
        // The distance less its sideways part, used both as a measure of closeness and as the new
        // speed. With 3 units between them in x and 4 in z, dist is 5 and v is 2; if m_MinDistTuto
        // is 6, that is below the limit of 3 and the obstacle stops. Straight ahead at 5 units v
        // is 5, so it only slows to speed 5.
        const float v = dist - std::abs(tool.x - obs.x);
        if (v < 0.5f * m_MinDistTuto) {
            m_TutorialStep = TutorialStep::OBSTACLE_STOPPED;
            obstacle.m_Speed = 0.0f;
            Log::Debug("Bordering: the tutorial stops the obstacle in front of the grinder");
        } else if (dist < m_MinDistTuto) {
            obstacle.m_Speed = v; // slower and slower as it comes
        }
    }
    m_BorderView->ShowReleaseHint();
}

void BorderingManager::OnObstacleTouched(AObstacle* _Obstacle)
{
    // The clamp keeps the score from going below 0: with a penalty of 0.4 it runs 1, 0.6, 0.2, 0.
    m_Score = Mathf::Clamp01(m_Score - m_ObstaclePenalty);
    Log::Debug("Bordering: an obstacle touched the grinder; score " + FormatTwoDecimals(m_Score));
    m_MainCamera->Shake();
    m_GameManager->DoHaptic(HapticType::HEAVY_IMPACT);
    Audio::Play("ObstacleHit");
    Vector3 normal;
    const Vector3 hit = m_LevelObject->GetBorderHitPosition(normal);
    // The hit is in the plate's own space, as its edge is; the crack lies on the top plate,
    // turned in the container's space.
    Ref<MetalObject_Container> container = m_PassiveManager->m_Container;
    Transform* plate = m_LevelObject->GetTransform();
    const Vector3 world = plate->TransformPoint(hit);
    Crack* crack = Instantiate(*m_CrackPrefab, container->GetTransform());
    // The height of the hit is dropped and the container's height used instead, plus 0.01 to lift
    // the crack just clear of that level: a height of 0.2 puts it at 0.21.
    crack->GetTransform()->SetPosition(Vector3(world.x, 0.0f, world.z) + VectorUp * (container->GetHeight() + 0.01f));
    // Goes from the plate's space to world and then into the container's, because the crack is the
    // container's child and Init sets its local rotation.
    crack->Init(container->GetTransform()->InverseTransformDirection(plate->TransformDirection(normal)));
    // A null _Obstacle still costs score and leaves a crack; there is just nothing to stop.
    if (_Obstacle) _Obstacle->Stop();
}

void BorderingManager::OnStopBorderDone()
{
    for (const Ref<AObstacle>& obstacle : m_Obstacles) {
        if (obstacle) Destroy(obstacle->GetGameObject());
    }
    m_Obstacles.clear();
    Log::Info("Bordering score : " + FormatTwoDecimals(m_Score));
    m_GameManager->OnBorderingDone();
}

void BorderingManager::CheckLevel(const LoadContext& _Context, const LevelData& _Level)
{
    // Called before the m_HasBordering test, with the flag passed along, so levels without
    // bordering go through the speed check too.
    CheckSpeed(_Context, "m_BorderingSpeed", _Level.m_BorderingSpeed, _Level.m_HasBordering);
    if (!_Level.m_HasBordering) return;
    const MetalObject* object = _Level.m_Object ? _Level.m_Object->GetComponent<MetalObject>() : nullptr;
    if (!object) return; // the object's own check names what is missing
    const MetalObject_Border* border = dynamic_cast<const MetalObject_Border*>(object->m_Border.Get());
    if (!border) _Context.FailField("m_Object", "the level borders (m_HasBordering) but its plate has no border part (its MetalObject's m_Border)");
    if (!border->m_BorderDotLineRenderer || !border->m_BorderRenderer) {
        _Context.FailField("m_Object", "the plate's border part has no guide line or band template (m_BorderDotLineRenderer, m_BorderRenderer)");
    }
    if (!border->m_BorderToolPrefab || !border->m_BorderToolPrefab->GetComponent<Animator>()) {
        _Context.FailField("m_Object", "the plate's border part has no grinder template with an animator (m_BorderToolPrefab)");
    }
    if (border->m_ObstacleSpots.empty()) _Context.FailField("m_Object", "the level borders but its plate has no obstacle spot (m_ObstacleSpots of its border part)");
    // ObstacleInit uses each spot without testing it, so an empty entry has to be caught here,
    // when the level is checked.
    for (const Ref<ObstacleSpot>& spot : border->m_ObstacleSpots) {
        if (!spot) _Context.FailField("m_Object", "one of the m_ObstacleSpots of the plate's border part is none");
    }
    // The obstacles set out this many points along the edge the plate ends up with.
    if (!object->m_Mesh) return; // the plate's own check names what is missing
    const std::vector<Vector3> outline = object->m_Mesh->GetWorkedOutline(_Level.m_HasForging);
    // Counts only the free edge, leaving out outline points that lie in the base.
    const auto edge = std::count_if(outline.begin(), outline.end(), [&object](const Vector3& _P) { return !object->m_Mesh->IsPointInBase(_P); });
    // The same limit as in BorderingObstacle::Init: with c_StartIndex at 40, an edge of 40 points
    // fails and one of 41 passes.
    if (edge <= BorderingObstacle::c_StartIndex) {
        _Context.FailField("m_Object", "the level borders with obstacles but its plate's free edge (the " +
                                           std::string(_Level.m_HasForging ? "target shape, m_PathShape" : "start shape, m_StartShape") + ") has " +
                                           std::to_string(edge) + " points (m_PointOffset apart): the obstacles need more than " +
                                           std::to_string(BorderingObstacle::c_StartIndex));
    }
}

} // namespace Game
