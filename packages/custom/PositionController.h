#pragma once
// PositionController: turns a drag into OnStartMove (where it began), OnMove (the offset since
// the previous event, zero on the first frame) and OnEndMove (where it ended), sent to the
// IPositionController on the same object. A tap within one frame sends start and end only.

#include "packages/custom/EngineNames.h"
#include "packages/custom/InputController.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

namespace CustomPackages {

class IPositionController {
public:
    virtual ~IPositionController() = default;
    virtual void OnStartMove(const Vector3& _Pos) = 0;
    virtual void OnMove(const Vector3& _Offset) = 0;
    virtual void OnEndMove(const Vector3& _Pos) = 0;
};

class PositionController : public InputController {
    FORGE_OBJECT_TYPE(PositionController, InputController)
public:
    Ref<IPositionController> m_PositionController;
    Vector3 m_LastPos{0.0f};
    Vector3 m_PosBuffer{0.0f};

    void Awake() override;
    void OnTouchDown() override;
    void OnTouch() override;
    void OnTouchUp() override;
};

} // namespace CustomPackages
