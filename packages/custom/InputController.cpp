/*
 * Looks up the touch source and the main camera in Awake, then forwards touch down, touch and
 * touch up to the virtual handlers. A derived class that overrides Awake must call this one, since
 * GetPos and GetDepth use what it finds.
 */
#include "packages/custom/InputController.h"
#include "platform/assets/Fields.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

namespace CustomPackages {

FORGE_DEFINE_TYPE(InputController)

void InputController::DeclareFields(Fields<InputController>& _Fields) { _Fields.Add("m_PositionType", &InputController::m_PositionType); }

void InputController::Awake()
{
    m_InputManager = FindObjectOfType<ITouchSource>();
    m_Camera = Camera::GetMain();
    m_CameraTr = m_Camera->GetTransform();
    m_DownSubscription = m_InputManager->GetTouchDownEvent().SubscribeScoped([this] { OnTouchDown(); });
    m_TouchSubscription = m_InputManager->GetTouchEvent().SubscribeScoped([this] { OnTouch(); });
    m_UpSubscription = m_InputManager->GetTouchUpEvent().SubscribeScoped([this] { OnTouchUp(); });
}

void InputController::GetPos(Vector3& _Target)
{
    const Vector3 pointer = m_InputManager->ReadTouchPosition();
    switch (m_PositionType) {
    case PositionType::SCREEN: _Target = Vector3(pointer.x, pointer.y, 0.0f); break;
    case PositionType::SCREEN_PERCENT:
        // On a 1080 x 1920 screen with aspect 0.5625 both divisors are 1080, so a pointer at (540,
        // 960) reads (0.5, 0.889).
        _Target = Vector3(pointer.x / static_cast<float>(Screen::Width()),
                          pointer.y / (m_Camera->GetAspect() * static_cast<float>(Screen::Height())), 0.0f);
        break;
    case PositionType::WORLD: _Target = m_Camera->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, GetDepth())); break;
    }
}

// Projects the offset on the forward axis instead of taking its length: an offset of (3, 0, 4)
// with forward (0, 0, 1) gives 4, not 5.
float InputController::GetDepth() const
{
    const Vector3 offset = GetTransform()->GetPosition() - m_CameraTr->GetPosition();
    return std::fabs(Dot(offset, m_CameraTr->Forward()));
}

} // namespace CustomPackages
