#pragma once
// InputController: the base of the package's input components. It listens to the touch events
// of the scene's touch source (the game's InputManager) and reads the pointer in one of three
// coordinate systems:
//   SCREEN          (x, y, 0) in pixels
//   SCREEN_PERCENT  (x / screen width, y / (camera aspect x screen height), 0): a unit of x and a
//                   unit of y cover the same distance on the glass
//   WORLD           the world point under the pointer at this object's depth from the camera

#include "packages/custom/EngineNames.h"
#include "packages/custom/TouchSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace CustomPackages {

class InputController : public Component {
    FORGE_OBJECT_TYPE(InputController, Component)
public:
    enum class PositionType : int32_t { SCREEN = 0, SCREEN_PERCENT = 1, WORLD = 2 };

    PositionType m_PositionType = PositionType::SCREEN;
    Ref<ITouchSource> m_InputManager;
    Ref<Camera> m_Camera;
    Ref<Transform> m_CameraTr;

    void Awake() override;

    virtual void OnTouchDown() {}
    virtual void OnTouch() {}
    virtual void OnTouchUp() {}

    // Reads the pointer into _Target in this controller's coordinate system.
    void GetPos(Vector3& _Target);
    // Distance from the camera plane to this object, along the camera's forward axis (>= 0).
    float GetDepth() const;

private:
    EventSubscription m_DownSubscription;
    EventSubscription m_TouchSubscription;
    EventSubscription m_UpSubscription;
};

FORGE_ENUM_NAMES(InputController::PositionType, SCREEN, SCREEN_PERCENT, WORLD)

} // namespace CustomPackages
