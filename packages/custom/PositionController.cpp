/*
 * Turns the pointer positions read at touch events into start, move and end calls, with m_LastPos
 * carrying the reference point between events.
 */
#include "packages/custom/PositionController.h"
#include "platform/assets/Fields.h"

namespace CustomPackages {

FORGE_DEFINE_TYPE(PositionController)

void PositionController::DeclareFields(Fields<PositionController>&) {}

void PositionController::Awake()
{
    InputController::Awake();
    m_PositionController = GetComponent<IPositionController>();
    m_LastPos = VectorZero;
    m_PosBuffer = VectorZero;
}

void PositionController::OnTouchDown()
{
    GetPos(m_LastPos);
    m_PositionController->OnStartMove(m_LastPos);
}

void PositionController::OnTouch()
{
    GetPos(m_PosBuffer);
    m_PositionController->OnMove(m_PosBuffer - m_LastPos);
    m_LastPos = m_PosBuffer;
}

void PositionController::OnTouchUp()
{
    // Distance covered since the last OnTouch reaches the receiver through this end position, not
    // as another OnMove.
    GetPos(m_PosBuffer);
    m_PositionController->OnEndMove(m_PosBuffer);
}

} // namespace CustomPackages
