/*
 * Keeps the plates of the worked object in stacking order and runs the sequence that shows the
 * object to the camera. Validation either passes the score on to the game manager or starts
 * Presentation in its failure form; PlayValidationCoroutine starts the success form. Presentation
 * hangs the container on the camera, blends it and its plates into place, then spins without end
 * or waits and reports the failure. m_IsPresenting ties these together: it goes up before the
 * sequence starts, and ReportFailure and StopPresentation do nothing once it is down.
 */
#include "game/object/MetalObject_Container.h"
#include "game/camera/MainCamera.h"
#include "game/flow/GameManager.h"
#include "game/fsm/FSMManager.h"
#include "game/object/MetalObject.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"

namespace Game {

FORGE_DEFINE_TYPE(MetalObject_Container)

void MetalObject_Container::DeclareFields(Fields<MetalObject_Container>&) {}

void MetalObject_Container::Awake()
{
    m_GameManager = GameManager::Instance();
    m_MainCamera = MainCamera::Instance();
    const std::vector<IPrecisionDisplay*> displays = FindObjectsOfType<IPrecisionDisplay>();
    // The first display found is used; when there is none the reference is null.
    m_ValidationManager = displays.empty() ? nullptr : displays.front();
}

void MetalObject_Container::RegisterObject(MetalObject* _MetalObject) { m_Objects.push_back(_MetalObject); }

Ref<MetalObject> MetalObject_Container::GetMetalObject() const { return m_Objects.empty() ? Ref<MetalObject>() : m_Objects.back(); }

float MetalObject_Container::GetHeight() const
{
    const Ref<MetalObject> top = GetMetalObject();
    return top ? top->GetTransform()->GetPosition().y : 0.0f;
}

void MetalObject_Container::RemoveBloom()
{
    for (const Ref<MetalObject>& object : m_Objects) {
        if (object) object->RemoveBloom();
    }
}

void MetalObject_Container::Validation(const Vector3& _PosOffset, float _Angle, float _RotDuration, float _Percent, GamePhase _PreviousPhase)
{
    // Stored before the decision because it is read later on both paths: by the bar in
    // Presentation and by ReportFailure.
    m_Score = _Percent;
    if (_Percent > m_GameManager->m_Threshold) {
        m_GameManager->OnPreValidateDone(_PreviousPhase);
        return;
    }
    FSMManager::Instance()->ChangePhase(GamePhase::VALIDATION);
    m_IsPresenting = true;
    m_Presentation = StartSequence(Presentation(_PosOffset, _Angle, _RotDuration, false));
}

void MetalObject_Container::PlayValidationCoroutine(const Vector3& _PosOffset, float _Angle, float _RotDuration)
{
    if (m_GameManager->GetCurrentLevel().m_HasKeyEnd) return;
    m_IsPresenting = true;
    m_Presentation = StartSequence(Presentation(_PosOffset, _Angle, _RotDuration, true));
}

void MetalObject_Container::OnHighlightDone() { ReportFailure(); }

void MetalObject_Container::ReportFailure()
{
    // A development key may have moved the game on meanwhile.
    if (!m_IsPresenting) return;
    // Lowered before the game manager is told, so a StopPresentation or another ReportFailure made
    // in response finds nothing left to end.
    m_IsPresenting = false;
    m_GameManager->OnFailure(m_Score);
}

void MetalObject_Container::StopPresentation()
{
    if (!m_IsPresenting) return;
    m_IsPresenting = false;
    StopSequence(m_Presentation);
    GetTransform()->SetParent(m_FormerParent.Get(), true);
    // Bounded by both lists: a plate registered after the presentation began has no saved position
    // and is left where it is.
    for (size_t i = 0; i < m_Objects.size() && i < m_PlateFrom.size(); ++i) {
        m_Objects[i]->GetTransform()->SetLocalPosition(m_PlateFrom[i]);
        // Positions were saved per plate, but there is one rotation for all: the first plate's,
        // from which Presentation blended the whole stack.
        m_Objects[i]->GetTransform()->SetLocalRotation(m_PlateFromRotation);
    }
}

Sequence MetalObject_Container::Presentation(Vector3 _PosOffset, float _Angle, float _RotDuration, bool _IsSuccess)
{
    Transform* container = GetTransform();
    m_FormerParent = container->GetParent();
    // The old parent is noted first, for StopPresentation. The world placement is kept, so the
    // local pose read next is the object's present place in the camera's frame and the move starts
    // without a jump.
    container->SetParent(m_MainCamera->GetTransform(), true);
    const Vector3 from = container->GetLocalPosition();
    const Quaternion fromRotation = container->GetLocalRotation();
    const Quaternion toRotation = Euler(c_PresentationPitch, 0.0f, 0.0f);
    const Vector3 to = VectorForward * (_IsSuccess ? c_SuccessDistance : c_FailureDistance);

    // Each plate keeps its height in the stack, all shifted by the level's offset.
    m_PlateFrom.clear();
    std::vector<Vector3> plateTo;
    for (const Ref<MetalObject>& plate : m_Objects) {
        const Vector3 start = plate->GetTransform()->GetLocalPosition();
        m_PlateFrom.push_back(start);
        // Only the height survives from the plate's own position. A plate at (0.2, 0.3, 0) with an
        // offset of (0, 0.5, 0) goes to (0, 0.8, 0).
        plateTo.push_back(VectorUp * start.y + _PosOffset);
    }
    // One start and one target turn for every plate: the first plate's own, then the level's
    // yaw in the container's frame.
    m_PlateFromRotation = m_Objects.empty() ? QuaternionIdentity : m_Objects.front()->GetTransform()->GetLocalRotation();
    const Quaternion plateToRotation = Euler(0.0f, _Angle, 0.0f) * m_PlateFromRotation;

    if (!_IsSuccess) m_MainCamera->Validation();
    // The bar starts together with the move, not after it; the returned time is needed for the
    // wait at the end.
    const float duration = m_ValidationManager->PlayPrecision(m_Score);

    for (float t = 0.0f; t < 1.0f;) {
        // Frames of 0.125 s give t = 0.25, 0.5, 0.75 and 1, so the move takes four steps, or half
        // a second.
        t += c_PresentationSpeed * Time::DeltaTime();
        container->SetLocalPosition(Lerp(from, to, t));
        container->SetLocalRotation(QuatLerp(fromRotation, toRotation, t));
        for (size_t i = 0; i < m_Objects.size(); ++i) {
            Transform* plate = m_Objects[i]->GetTransform();
            plate->SetLocalPosition(Lerp(m_PlateFrom[i], plateTo[i], t));
            plate->SetLocalRotation(QuatLerp(m_PlateFromRotation, plateToRotation, t));
        }
        co_await NextFrame();
    }

    // This branch never leaves its loop, so the wait and the failure report below belong to a
    // failed object only.
    if (_IsSuccess) {
        // One turn per _RotDuration about the object's own axis, until the scene is left.
        for (float t = 0.0f;;) {
            t += Time::DeltaTime() / _RotDuration;
            // The pitch stays at the value the move ended on, and the yaw starts from 0, so the
            // spin joins on smoothly. With a _RotDuration of 4 s, one second gives t = 0.25 and a
            // yaw of 90 degrees.
            container->SetLocalRotation(Euler(c_PresentationPitch, Mathf::Lerp(0.0f, 360.0f, t), 0.0f));
            co_await NextFrame();
            if (t >= 1.0f) t = 0.0f;
        }
    }

    // The move has already used half a second of the bar's time. A bar of 2 s leaves 1.5 s to
    // wait; one of 0.3 s would give a negative wait and is held at 0.
    co_await WaitSeconds{std::max(duration - 0.5f, 0.0f)};
    if (m_GameManager->GetCurrentLevel().m_HasForging) {
        // Only the top plate is highlighted, and the failure is reported from its callback. If
        // StopPresentation has run by then, the lowered flag makes that report do nothing.
        m_Objects.back()->Highlight([this] { OnHighlightDone(); });
    } else {
        ReportFailure();
    }
}

} // namespace Game
