#pragma once
// InputManager: the device's single pointer (the primary touch, or the left mouse button) as
// three events. The first frame of a touch raises OnTouchDown then OnTouch; a touch that begins
// and ends within one frame raises OnTouchDown then OnTouchUp; a pointer already down when the
// manager starts raises nothing until it is pressed again.

#include "game/core/EngineNames.h"
#include "game/core/SingletonMB.h"
#include "packages/custom/TouchSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

namespace Game {

class InputManager : public SingletonMB<InputManager>, public CustomPackages::ITouchSource {
    FORGE_OBJECT_TYPE(InputManager, Component)
public:
    using OnTouchType = Event<>;
    OnTouchType OnTouchDown;
    OnTouchType OnTouch;
    OnTouchType OnTouchUp;
    bool m_IsTouching = false;
    Vector3 m_TouchPosition{0.0f};

    // Reads the pointer's screen position (pixels, z = 0).
    Vector3 touchPosition();
    // Overwrites the position until the next read.
    void SetTouchPosition(const Vector3& _Position) { m_TouchPosition = _Position; }

    void Update() override;

    Event<>& GetTouchDownEvent() override { return OnTouchDown; }
    Event<>& GetTouchEvent() override { return OnTouch; }
    Event<>& GetTouchUpEvent() override { return OnTouchUp; }
    Vector3 ReadTouchPosition() override { return touchPosition(); }
};

} // namespace Game
