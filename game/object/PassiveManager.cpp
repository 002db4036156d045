/*
 * Builds the worked object and moves it whenever the game enters one of four phases. The phase
 * event starts a sequence; each of them awaits MoveContainer, and all but the soaking move then
 * tell the game manager that the phase is done. SOAKING_TRANSITION has to come first, since it
 * creates m_Container and takes the m_LevelData that the later moves read; HasContainer turns
 * those away when there is no object. CheckLevel tests the level's data for the same needs, so
 * that bad values are reported by field name and don't surface during a move.
 */
#include "game/object/PassiveManager.h"
#include "game/data/LevelChecks.h"
#include "game/data/MetalData.h"
#include "game/data/PassiveObjectData.h"
#include "game/flow/GameManager.h"
#include "game/fsm/FSMManager.h"
#include "game/object/MetalObject.h"
#include "game/object/MetalObject_Container.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/math/Rotation.h"

namespace Game {

FORGE_DEFINE_TYPE(PassiveManager)

void PassiveManager::DeclareFields(Fields<PassiveManager>& _Fields)
{
    _Fields.Add("m_PassiveHeight", &PassiveManager::m_PassiveHeight);
    _Fields.Add("m_PassiveDuration", &PassiveManager::m_PassiveDuration);
    _Fields.Add("m_PassiveCurve", &PassiveManager::m_PassiveCurve);
    _Fields.Add("m_ContainerPrefab", &PassiveManager::m_ContainerPrefab);
}

namespace {

// Where the passive move leaves the object: the work spot, turned a quarter to lie along the
// screen, or unturned at the origin for shields.
const Vector3 c_ForgePosition{1.0f, 0.0f, 0.0f};
constexpr float c_ForgeYaw = 90.0f;

Quaternion Yaw(float _Degrees) { return AngleAxis(_Degrees, VectorUp); }

} // namespace

void PassiveManager::Awake()
{
    m_GameManager = GameManager::Instance();
    // The lambda holds this, so the subscription is kept in a member and does not outlive the
    // manager.
    m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped([this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void PassiveManager::OnGamePhaseChanged(GamePhase, GamePhase _NewPhase)
{
    switch (_NewPhase) {
    case GamePhase::SOAKING_TRANSITION:
        // Has to come before the move, which uses both m_Container and m_LevelData straight away.
        BuildObject();
        StartSequence(SoakingMove());
        break;
    case GamePhase::PASSIVE:
        if (HasContainer(_NewPhase)) StartSequence(PassiveMove());
        break;
    case GamePhase::OBJECT_TRANSITION:
        if (HasContainer(_NewPhase)) StartSequence(ObjectTransition());
        break;
    case GamePhase::END_TRANSITION:
        if (HasContainer(_NewPhase)) StartSequence(EndTransition());
        break;
    default: break;
    }
}

bool PassiveManager::HasContainer(GamePhase _Phase) const
{
    // Only a development key reaches these phases before the object exists.
    if (m_Container) return true;
    Log::Warning("No object to move at " + EnumName(_Phase) + ": it is built when pouring ends");
    return false;
}

void PassiveManager::BuildObject()
{
    // Taken once per build: the later moves read their placements from this pointer and not from
    // the game manager's current level.
    m_LevelData = m_GameManager->m_CurrentLevel;
    m_Container = Instantiate(*m_ContainerPrefab, VectorZero, QuaternionIdentity);
    for (int i = 0; i < m_LevelData->m_PouringCount; ++i) {
        std::shared_ptr<const MetalData> metal = m_GameManager->GetMetalData(i);
        if (!metal) {
            // A development key skipped the pouring: any metal will do.
            Log::Warning("No metal was poured for plate " + std::to_string(i) + "; the first metal stands in");
            metal = Resources::LoadAll<MetalData>("Metals").front();
        }
        // The template must carry a MetalObject, or the next line has nothing to call; CheckLevel
        // tests for it.
        MetalObject* plate = Instantiate(*m_LevelData->m_Object, m_Container->GetTransform())->GetComponent<MetalObject>();
        // Comes before the other calls on the plate, as it sets up the mesh they work with. Every
        // plate starts with its bloom on.
        plate->InitMesh(m_LevelData, metal, true);
        plate->EnableForgeHelper(false);
        // With a border height of 0.2, three plates sit at local heights 0, 0.2 and 0.4, each
        // resting on the one below.
        plate->GetTransform()->SetLocalPosition(VectorUp * (m_LevelData->m_BorderHeight * static_cast<float>(i)));
        // Registered from the bottom up, because the container takes the last one registered as
        // the top plate.
        m_Container->RegisterObject(plate);
    }
    // Done last and on the container alone; the plates are its children and keep their stacked
    // local places.
    m_Container->GetTransform()->SetPositionAndRotation(VectorUp * m_PassiveHeight + m_LevelData->m_PassivePosOffset, Yaw(m_LevelData->m_PassiveRotation));
}

Sequence PassiveManager::MoveContainer(Vector3 _Position, Quaternion _Rotation, bool _SnapRotation)
{
    Transform* container = m_Container->GetTransform();
    // The start pose is read when the move begins, so each move carries on from wherever the
    // previous one left the object.
    const Vector3 fromPosition = container->GetPosition();
    const Quaternion fromRotation = container->GetRotation();
    for (float t = 0.0f; t < 1.0f;) {
        // Each frame adds its share of the duration: over 2 s, a frame of 0.5 s adds 0.25. The
        // last step may take t past 1, and the curve is then evaluated there.
        t += Time::DeltaTime() / m_PassiveDuration;
        const float k = m_PassiveCurve.Evaluate(t);
        container->SetPositionAndRotation(Lerp(fromPosition, _Position, k), QuatLerp(fromRotation, _Rotation, k));
        co_await NextFrame();
    }
    // The blend ends wherever the curve puts it at the last step, so the exact target is set
    // afterwards. This comes one frame after that last blended pose.
    container->SetPosition(_Position);
    if (_SnapRotation) container->SetRotation(_Rotation);
}

Sequence PassiveManager::SoakingMove()
{
    // The camera's arrival ends the phase; this move reports nothing.
    co_await MoveContainer(m_LevelData->m_SoakingObjPos, Euler(m_LevelData->m_SoakingObjRotation), true);
    co_await NextFrame();
}

Sequence PassiveManager::PassiveMove()
{
    const bool shield = m_LevelData->m_HasShieldEnd;
    // The rotation keeps its last blended value.
    co_await MoveContainer(shield ? VectorZero : c_ForgePosition, shield ? QuaternionIdentity : Yaw(c_ForgeYaw), false);
    // Each object is awaited before the next begins, so they arrive one after another in list
    // order and the phase ends after the last. With an empty list it ends right after the move.
    for (const std::shared_ptr<PassiveObjectData>& data : m_LevelData->m_PassiveObjects) co_await PlayPassiveObject(data);
    m_GameManager->OnPassiveDone();
}

Sequence PassiveManager::PlayPassiveObject(std::shared_ptr<const PassiveObjectData> _Data)
{
    // The result is used directly as an index, so the size given as upper bound must itself never
    // be drawn: three models allow 0, 1 and 2.
    const int pick = Random::Range(0, static_cast<int>(_Data->m_Models.size()));
    // As a child of the container, the model moves in the object's own frame, and it goes along
    // with the container's later moves.
    GameObject* model = Instantiate(*_Data->m_Models[static_cast<size_t>(pick)], m_Container->GetTransform());
    Transform* transform = model->GetTransform();
    const Quaternion fromRotation = Euler(_Data->m_FromRot);
    const Quaternion toRotation = Euler(_Data->m_ToRot);
    // It ends where the curve leaves it at the last step, without a snap.
    for (float t = 0.0f; t < 1.0f;) {
        t += Time::DeltaTime() / _Data->m_Duration;
        const float k = _Data->m_Curve.Evaluate(t);
        transform->SetLocalPosition(Lerp(_Data->m_From, _Data->m_To, k));
        transform->SetLocalRotation(QuatLerp(fromRotation, toRotation, k));
        co_await NextFrame();
    }
}

Sequence PassiveManager::ObjectTransition()
{
    // The level's offset is used as the world position to reach, not added to where the object
    // stands.
    co_await MoveContainer(m_LevelData->m_TransitionPosOffset, Yaw(m_LevelData->m_TransitionRotation), true);
    m_GameManager->OnObjectTransitionDone();
}

Sequence PassiveManager::EndTransition()
{
    // The end pose takes a full Euler rotation, where the transition before it only has a yaw. The
    // game manager is told after the snap, when the object stands exactly in place.
    co_await MoveContainer(m_LevelData->m_EndObjPos, Euler(m_LevelData->m_EndObjRotation), true);
    m_GameManager->OnEndTransitionDone();
}

void PassiveManager::CheckPassiveObject(const LoadContext& _Context, const std::string& _Field, const PassiveObjectData& _Passive)
{
    // One model is picked at random each time: there has to be one to pick.
    if (_Passive.m_Models.empty()) _Context.FailField(_Field, "the passive object has no model (m_Models)");
    for (const Ref<GameObject>& model : _Passive.m_Models) {
        if (!model) _Context.FailField(_Field, "one of the passive object's m_Models is none");
    }
    // An infinite duration would add 0 to t on each frame: PlayPassiveObject would never finish,
    // and OnPassiveDone would never be called.
    CheckFinite(_Context, _Field.c_str(), _Passive.m_Duration);
}

void PassiveManager::CheckLevel(const LoadContext& _Context, const LevelData& _Level)
{
    // BuildObject takes this component from each instance it makes and uses it at once.
    if (!_Level.m_Object->GetComponent<MetalObject>()) _Context.FailField("m_Object", "the object's template has no MetalObject");
    for (size_t i = 0; i < _Level.m_PassiveObjects.size(); ++i) {
        // The index goes into the field name, so a failure in the third entry is reported under
        // m_PassiveObjects[2].
        const std::string field = "m_PassiveObjects[" + std::to_string(i) + "]";
        const PassiveObjectData* passive = _Level.m_PassiveObjects[i].get();
        if (!passive) _Context.FailField(field, "expected a passive object, got none");
        CheckPassiveObject(_Context, field, *passive);
    }
    // From here on come the poses that BuildObject and the moves write to the container's
    // transform. A NaN or infinity among them would spread to the plates, which are placed
    // relative to it.
    CheckFinite(_Context, "m_PassivePosOffset", _Level.m_PassivePosOffset);
    CheckFinite(_Context, "m_PassiveRotation", _Level.m_PassiveRotation);
    CheckFinite(_Context, "m_TransitionPosOffset", _Level.m_TransitionPosOffset);
    CheckFinite(_Context, "m_TransitionRotation", _Level.m_TransitionRotation);
    CheckFinite(_Context, "m_SoakingObjPos", _Level.m_SoakingObjPos);
    CheckFinite(_Context, "m_SoakingObjRotation", _Level.m_SoakingObjRotation);
    CheckFinite(_Context, "m_EndObjPos", _Level.m_EndObjPos);
    CheckFinite(_Context, "m_EndObjRotation", _Level.m_EndObjRotation);
}

} // namespace Game
