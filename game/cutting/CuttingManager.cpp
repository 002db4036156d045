/*
 * Takes the level's holes in turn through a chain of callbacks. InitStep sets up a hole and starts
 * the torch's descent, OnPlayCutDone opens the input, and Update feeds the cut until OnCutComplete
 * closes the input again. OnStopCutDone then clears the obstacles and either starts the next hole
 * or ends the phase. m_IsPlaying marks the stretch between the two animations, and m_StepIndex,
 * m_Points and m_Obstacles belong to the current hole. The static checks work on level data alone
 * and demand the hole components and paths that InitStep uses untested.
 */
#include "game/cutting/CuttingManager.h"
#include "game/bordering/AObstacle.h"
#include "game/bordering/Crack.h"
#include "game/bordering/ObstacleSpot.h"
#include "game/camera/MainCamera.h"
#include "game/core/Format.h"
#include "game/cutting/CuttingHole.h"
#include "game/cutting/CutView.h"
#include "game/cutting/MetalObject_Cut.h"
#include "game/data/LevelChecks.h"
#include "game/data/MetalData.h"
#include "game/flow/GameManager.h"
#include "game/fsm/FSMManager.h"
#include "game/object/MetalObject.h"
#include "game/object/MetalObject_Container.h"
#include "game/object/MetalObject_Shard.h"
#include "game/object/PassiveManager.h"
#include "game/object/PlateParts.h"
#include "packages/custom/Geometry.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/geometry/BezierPath.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Sprite.h"

namespace Game {

FORGE_DEFINE_TYPE(CuttingManager)

void CuttingManager::DeclareFields(Fields<CuttingManager>& _Fields)
{
    _Fields.Add("m_EndPicto", &CuttingManager::m_EndPicto);
    _Fields.Add("m_ShardPrefab", &CuttingManager::m_ShardPrefab);
    _Fields.Add("m_HapticsRate", &CuttingManager::m_HapticsRate);
    _Fields.Add("m_LineObstaclePrefab", &CuttingManager::m_LineObstaclePrefab);
    _Fields.Add("m_FollowObstaclePrefab", &CuttingManager::m_FollowObstaclePrefab);
    _Fields.Add("m_ObstaclePenalty", &CuttingManager::m_ObstaclePenalty);
    _Fields.Add("m_CrackPrefab", &CuttingManager::m_CrackPrefab);
    _Fields.Add("m_UpShardDuration", &CuttingManager::m_UpShardDuration);
    _Fields.Add("m_UpShardOffset", &CuttingManager::m_UpShardOffset);
    _Fields.Add("m_UpShardMaxAngle", &CuttingManager::m_UpShardMaxAngle);
    _Fields.Add("m_UpShardCurve", &CuttingManager::m_UpShardCurve);
    _Fields.Add("m_BackShardDuration", &CuttingManager::m_BackShardDuration);
    _Fields.Add("m_BackShardOffset", &CuttingManager::m_BackShardOffset);
    _Fields.Add("m_BackShardCurve", &CuttingManager::m_BackShardCurve);
}

void CuttingManager::Awake()
{
    m_GameManager = GameManager::Instance();
    m_PassiveManager = PassiveManager::Instance();
    m_MainCamera = MainCamera::Instance();
    m_CutView = CutView::Instance();
    // May be null: WatchObstacles does nothing without it.
    m_ObstacleWarning = GetGameObject()->GetComponent<ObstacleWarning>();
    m_HapticTime = Time::GetTime();
    // The lambda captures this, so the subscription is held in a member and ends with the manager.
    m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped([this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void CuttingManager::OnGamePhaseChanged(GamePhase, GamePhase _NewPhase)
{
    if (_NewPhase == GamePhase::CUT) OnCutStarted();
}

void CuttingManager::OnCutStarted()
{
    // Everything here has to be set before InitStep: if every hole is skipped, that call runs
    // straight through to OnCuttingDone, score included.
    m_StepIndex = 0;
    m_LevelData = m_GameManager->m_CurrentLevel;
    m_Container = m_PassiveManager->m_Container;
    m_MetalObject = m_Container->GetMetalObject();
    m_Score = 1.0f;
    InitStep();
}

void CuttingManager::InitStep()
{
    // OnStopCutDone tests the index for later holes; the first one relies on the list not being
    // empty, which CheckLevel demands.
    const CuttingHole& hole = *m_LevelData->m_CuttingHoles[static_cast<size_t>(m_StepIndex)]->GetComponent<CuttingHole>();
    // A new vector for each hole, not a refill: the cut object is handed the same pointer, and
    // OnCutComplete cuts the plate along these very points.
    m_Points = std::make_shared<std::vector<Vector3>>(hole.GetOutline(c_PathOffset));
    if (m_MetalObject->InitCutting(m_MetalObject->m_MetalData, m_Points)) {
        ObstacleInit(hole);
        m_MetalObject->PlayCutting([this] { OnPlayCutDone(); });
    } else {
        // Off the plate: skipped, at no cost.
        Log::Info("Cutting hole skipped : " + std::to_string(m_StepIndex + 1));
        // Calls InitStep again for the next hole, so a run of skipped holes nests one call deeper
        // each time. No obstacles have been made for this hole yet.
        OnStopCutDone();
    }
}

void CuttingManager::ObstacleInit(const CuttingHole& _Hole)
{
    if (_Hole.m_ObstacleSpots.empty()) return;
    // The flag belongs to the level, so all its holes use the same kind of obstacle.
    const bool follow = m_LevelData->m_HasShieldEnd;
    const AObstacle& prefab = follow ? *m_FollowObstaclePrefab : *m_LineObstaclePrefab;
    m_Obstacles.clear();
    for (const Ref<ObstacleSpot>& spot : _Hole.m_ObstacleSpots) {
        AObstacle* obstacle = Instantiate(prefab, m_MetalObject->GetTransform());
        Transform* transform = obstacle->GetTransform();
        transform->SetLocalScale(spot->m_ObstacleScale);
        if (Renderer* renderer = obstacle->GetComponentInChildren<Renderer>()) renderer->SetSharedMaterial(m_MetalObject->m_MetalData->m_ObstacleMaterial);
        const Vector3 place = spot->GetTransform()->GetLocalPosition();
        // Spots are placed in the path's x/y plane like the outline: one at (0.5, 0.3) lands at
        // (0.5, 0, 0.3) on the plate. The obstacle is a child of the plate, so this is a local
        // position.
        transform->SetLocalPosition(Vector3(place.x, 0.0f, place.y));
        if (follow) {
            // A follower moves along the hole's own path; the other kind gets its own offset,
            // duration and direction, the direction turned from x/y to x/z like the position.
            obstacle->Init(spot->m_Speed, _Hole.m_Path.Get());
        } else {
            obstacle->Init(spot->m_Offset, spot->m_Duration, Vector3(spot->m_Direction.x, 0.0f, spot->m_Direction.y), spot->m_Curve, spot.Get());
        }
        m_Obstacles.push_back(obstacle);
    }
}

void CuttingManager::OnPlayCutDone()
{
    m_IsPlaying = true;
    // Cleared per hole, so ChoosePrompt can log once for each.
    m_AskedForFreshPress = false;
}

void CuttingManager::Update()
{
    // Input goes first, so that the warning and the prompt see this frame's state: when the cut
    // completes here, both are gone in the same frame.
    if (m_IsPlaying) ReadInput();
    WatchObstacles();
    if (m_CutView) m_CutView->SetPrompt(ChoosePrompt());
}

void CuttingManager::WatchObstacles()
{
    if (!m_ObstacleWarning) return;
    if (!m_IsPlaying || m_Obstacles.empty() || !m_MetalObject) {
        m_ObstacleWarning->Hide();
        return;
    }
    const MetalObject_Cut& cut = MetalObject_Cut::Of(*m_MetalObject);
    const float speed = m_LevelData->m_CuttingSpeed;
    // PlaceAhead takes a distance along the outline, so seconds are multiplied by the speed: at
    // speed 2, half a second ahead is 1 unit ahead.
    m_ObstacleWarning->Watch(m_Obstacles, [&cut, speed](float _Seconds) { return cut.PlaceAhead(_Seconds * speed); }, cut.m_CheckRadius);
}

// Relies on ReadInput having run this frame: a fresh press has then already set m_IsInputHold and
// gives NONE. A button that is down without that flag can only be a press from before the torch
// arrived.
CutPrompt CuttingManager::ChoosePrompt()
{
    // Nothing to do while the torch moves, and nothing to cover the plate while it cuts.
    if (!m_IsPlaying || m_IsInputHold) return CutPrompt::NONE;
    if (!Input::GetMouseButton(0)) return CutPrompt::HOLD;
    // A finger held from before the torch was down: it cuts nothing until pressed again.
    if (!m_AskedForFreshPress) {
        m_AskedForFreshPress = true;
        Log::Info("Cutting asks for a fresh press on hole : " + std::to_string(m_StepIndex + 1));
    }
    return CutPrompt::LIFT;
}

void CuttingManager::ReadInput()
{
    // Only a press seen while playing sets the flag. OnCutComplete clears it, so a finger kept
    // down from one hole to the next does not start the next cut.
    if (Input::GetMouseButtonDown(0)) {
        m_IsInputHold = true;
        m_MetalObject->OnCutHold();
    }
    if (m_IsInputHold && Input::GetMouseButton(0)) {
        m_TorchSound.Play("TorchLoop");
        // The time is kept across releases and holes, so quick taps cannot beat the rate. With a
        // rate of 0.1 and frames of 0.04 s, a steady hold pulses every third frame, after 0.12 s.
        if (Time::GetTime() - m_HapticTime > m_HapticsRate) {
            m_HapticTime = Time::GetTime();
            m_GameManager->DoHaptic(HapticType::LIGHT_IMPACT);
        }
        // The step is a distance: 0.02 s at speed 1.5 moves the torch 0.03 along the outline. True
        // means the outline is finished.
        if (m_MetalObject->UpdateCutting(Time::DeltaTime() * m_LevelData->m_CuttingSpeed)) OnCutComplete();
    }
    // Not tied to m_IsInputHold: letting go of a finger held from before also comes here, so
    // OnCutRelease can arrive without an OnCutHold.
    if (Input::GetMouseButtonUp(0)) {
        m_IsInputHold = false;
        m_TorchSound.Stop();
        m_MetalObject->OnCutRelease();
    }
}

void CuttingManager::OnCutComplete()
{
    m_IsPlaying = false;
    m_IsInputHold = false;
    m_TorchSound.Stop();
    // The callback has to come later than this call: OnStopCutDone may go on to InitStep, which
    // replaces the m_Points that AddCuttingHole reads next.
    m_MetalObject->StopCutting([this] { OnStopCutDone(); });
    std::shared_ptr<Mesh> piece = m_MetalObject->AddCuttingHole(*m_Points);
    Transform* plate = m_MetalObject->GetTransform();
    // The piece is cut in the plate's space, so the shard takes the plate's pose to appear exactly
    // where the hole is.
    MetalObject_Shard* shard = Instantiate(*m_ShardPrefab, plate->GetPosition(), plate->GetRotation());
    shard->Init(std::move(piece), m_MetalObject->m_MetalData->m_Material);
    // Nothing waits for this sequence: the piece leaves on its own while the torch rises and the
    // next hole may begin.
    StartSequence(RemoveShard(shard));
}

// The Ref is taken by value because a coroutine keeps its parameters across waits, while a
// reference could outlive what it refers to.
Sequence CuttingManager::RemoveShard(Ref<MetalObject_Shard> _Shard)
{
    Transform* transform = _Shard->GetTransform();
    // Up, tipping over...
    Vector3 from = transform->GetPosition();
    Vector3 to = from + VectorUp * m_UpShardOffset;
    const Vector3 fromAngles = transform->GetEulerAngles();
    const Vector3 toAngles = fromAngles + Vector3(m_UpShardMaxAngle, m_UpShardMaxAngle, 0.0f);
    float t = 0.0f;
    while (t < 1.0f) {
        // Time advances before the curve is read, so the last step is at or past 1: with a
        // duration of 0.5 and frames of 0.2 s, t runs 0.4, 0.8, 1.2. The curve must hold its end
        // value there.
        t += Time::DeltaTime() / m_UpShardDuration;
        const float k = m_UpShardCurve.Evaluate(t);
        transform->SetPosition(Lerp(from, to, k));
        transform->SetEulerAngles(Lerp(fromAngles, toAngles, k));
        co_await NextFrame();
    }
    // ...and away.
    from = transform->GetPosition();
    to = from + VectorBack * m_BackShardOffset;
    t = 0.0f;
    while (t < 1.0f) {
        t += Time::DeltaTime() / m_BackShardDuration;
        transform->SetPosition(Lerp(from, to, m_BackShardCurve.Evaluate(t)));
        co_await NextFrame();
    }
    Destroy(_Shard->GetGameObject());
}

// Reached when the torch has risen, or directly from InitStep for a skipped hole; either way the
// current hole is over.
void CuttingManager::OnStopCutDone()
{
    ++m_StepIndex;
    for (const Ref<AObstacle>& obstacle : m_Obstacles) {
        // An obstacle may already be gone, so each reference is tested first.
        if (obstacle) Destroy(obstacle->GetGameObject());
    }
    m_Obstacles.clear();
    // With three holes the index goes 1, 2, 3, and 3 ends the phase.
    if (m_StepIndex < static_cast<int32_t>(m_LevelData->m_CuttingHoles.size())) {
        InitStep();
    } else {
        Log::Info("Cutting score : " + FormatTwoDecimals(m_Score));
        m_GameManager->OnCuttingDone();
    }
}

void CuttingManager::OnObstacleTouched(AObstacle* _Obstacle)
{
    // Clamped at zero: with a penalty of 0.3, touches take the score from 1 to 0.7, 0.4, 0.1 and
    // then 0.
    m_Score = Mathf::Clamp01(m_Score - m_ObstaclePenalty);
    Log::Debug("Cutting: an obstacle touched the torch; score " + FormatTwoDecimals(m_Score));
    m_MainCamera->Shake();
    m_GameManager->DoHaptic(HapticType::HEAVY_IMPACT);
    Audio::Play("ObstacleHit");
    Vector3 normal;
    // Also fills normal, which turns the crack further down.
    const Vector3 hit = m_MetalObject->GetCutHitPosition(normal);
    // The hit is in the plate's own space, as the holes are; the crack lies on the top plate,
    // turned in the container's space.
    Transform* plate = m_MetalObject->GetTransform();
    Transform* container = m_Container->GetTransform();
    const Vector3 world = plate->TransformPoint(hit);
    Crack* crack = Instantiate(*m_CrackPrefab, container);
    // The hit gives only x and z; the height comes from the container. The extra 0.01 keeps the
    // crack from sharing a plane with the plate's top and flickering.
    crack->GetTransform()->SetPosition(Vector3(world.x, 0.0f, world.z) + VectorUp * (m_Container->GetHeight() + 0.01f));
    // From plate space to world and on to the container's, because the crack is the container's
    // child.
    crack->Init(container->InverseTransformDirection(plate->TransformDirection(normal)));
    _Obstacle->Stop();
}

namespace {

// A hole outline longer than this is bigger than any plate (and would take millions of points).
constexpr float c_MaxHoleLength = 100.0f;

} // namespace

// FailField must not return: the lines after each test use the very thing that was tested. The
// order matters for the same reason, from entry to component to path to length.
void CuttingManager::CheckLevel(const LoadContext& _Context, const LevelData& _Level)
{
    CheckSpeed(_Context, "m_CuttingSpeed", _Level.m_CuttingSpeed, _Level.m_HasCutting);
    if (!_Level.m_HasCutting) return;
    if (_Level.m_CuttingHoles.empty()) {
        _Context.FailField("m_CuttingHoles", "the level cuts (m_HasCutting) but lists no hole: expected \"@Templates/Cutting/Holes/...\" entries");
    }
    for (size_t i = 0; i < _Level.m_CuttingHoles.size(); ++i) {
        const std::string field = "m_CuttingHoles[" + std::to_string(i) + "]";
        if (!_Level.m_CuttingHoles[i]) _Context.FailField(field, "expected a hole template, got none");
        const CuttingHole* hole = _Level.m_CuttingHoles[i]->GetComponent<CuttingHole>();
        if (!hole) _Context.FailField(field, "the template has no CuttingHole");
        if (!hole->m_Path) _Context.FailField(field, "the hole has no path (m_Path)");
        // The outline is sampled every c_PathOffset; a hole needs three points to enclose anything.
        const float length = hole->m_Path->GetLength();
        // Negated so that a NaN length fails too. This comes before GetOutline, whose work grows
        // with the length: at the limit of 100 it makes about 2000 points.
        if (!(length <= c_MaxHoleLength)) {
            _Context.FailField(field, "its path is " + FormatFloat(length) + " long: at most " + FormatFloat(c_MaxHoleLength) + " (a hole within a plate)");
        }
        // A path 0.08 long yields points at 0 and 0.05 and fails; 0.12 yields three and passes.
        if (hole->GetOutline(c_PathOffset).size() < 3) {
            _Context.FailField(field, "its path is " + FormatFloat(length) + " long: a hole needs at least three points " +
                                          FormatFloat(c_PathOffset) + " apart");
        }
    }
    // Last, since it uses every hole's component and path without testing them.
    CheckHolesOnPlate(_Context, _Level);
}

namespace {

// Undoes the mapping of GetOutline, dropping the zero height, for the flat polygon tests.
std::vector<Vector2> FlatOutline(const std::vector<Vector3>& _Points)
{
    std::vector<Vector2> flat;
    for (const Vector3& p : _Points) flat.emplace_back(p.x, p.z);
    return flat;
}

// The corner tests run both ways because either outline may lie wholly inside the other. The edge
// test finds what they miss, such as two long bars crossing as a plus, where neither has a corner
// in the other.
bool OutlinesMeet(const std::vector<Vector2>& _A, const std::vector<Vector2>& _B)
{
    using CustomPackages::Geometry;
    for (const Vector2& p : _A) {
        if (Geometry::IsPointInPolygon(p, _B)) return true;
    }
    for (const Vector2& p : _B) {
        if (Geometry::IsPointInPolygon(p, _A)) return true;
    }
    for (size_t i = 0; i < _A.size(); ++i) {
        for (size_t j = 0; j < _B.size(); ++j) {
            // The remainder closes the outline: of four points, edge 3 runs from point 3 back to
            // point 0.
            if (Geometry::SegmentIntersects(_A[i], _A[(i + 1) % _A.size()], _B[j], _B[(j + 1) % _B.size()], true)) return true;
        }
    }
    return false;
}

} // namespace

void CuttingManager::CheckHolesOnPlate(const LoadContext& _Context, const LevelData& _Level)
{
    // A hole is cut out of the plate as forging left it, and out of metal no other hole took.
    const MetalObject* object = _Level.m_Object ? _Level.m_Object->GetComponent<MetalObject>() : nullptr;
    if (!object || !object->m_Mesh) return; // the object's own check names what is missing
    // Forging changes the outline, so the same hole may fit a level with forging and not one
    // without.
    const std::vector<Vector2> plate = FlatOutline(object->m_Mesh->GetWorkedOutline(_Level.m_HasForging));
    if (plate.size() < 3) return;
    const char* shape = _Level.m_HasForging ? "target shape (m_PathShape)" : "start shape (m_StartShape)";
    std::vector<std::vector<Vector2>> holes;
    for (size_t i = 0; i < _Level.m_CuttingHoles.size(); ++i) {
        const std::string field = "m_CuttingHoles[" + std::to_string(i) + "]";
        holes.push_back(FlatOutline(_Level.m_CuttingHoles[i]->GetComponent<CuttingHole>()->GetOutline(c_PathOffset)));
        for (const Vector2& p : holes.back()) {
            if (!CustomPackages::Geometry::IsPointInPolygon(p, plate)) {
                _Context.FailField(field, "the hole runs off the plate: its point (" + FormatFloat(p.x) + ", " + FormatFloat(p.y) +
                                              ") is outside the plate's " + shape);
            }
        }
        // Compared with earlier holes only, which covers each pair once: hole 2 is tested against
        // 0 and 1, and hole 1 against 0.
        for (size_t j = 0; j < i; ++j) {
            if (OutlinesMeet(holes[j], holes.back())) {
                _Context.FailField(field, "the hole meets m_CuttingHoles[" + std::to_string(j) + "]: every hole is cut from whole metal, clear of the others");
            }
        }
    }
}

} // namespace Game
