/*
 * Turns drag displacements into moves of the tool. OnMove clamps the wanted position to the input
 * rectangle, then lets the forge manager decide how much of that move is carried out, and
 * OnEndMove tells the manager that the drag is over.
 */
#include "game/forging/Tool.h"
#include "game/forging/ForgeManager.h"
#include "platform/assets/Fields.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"

namespace Game {

FORGE_DEFINE_TYPE(Tool)

void Tool::DeclareFields(Fields<Tool>& _Fields)
{
    _Fields.Add("m_ModelTr", &Tool::m_ModelTr);
    _Fields.Add("m_Collider", &Tool::m_Collider);
    _Fields.Add("m_HitPitch", &Tool::m_HitPitch);
}

void Tool::Awake()
{
    // The rectangle is copied once here, so a later change in the manager does not reach this
    // tool.
    m_ForgeManager = ForgeManager::Instance();
    m_InputCenter = m_ForgeManager->m_InputCenter;
    m_InputRect = m_ForgeManager->m_InputRect;
}

void Tool::OnStartMove(const Vector3&) {}

void Tool::OnMove(const Vector3& _Offset)
{
    if (Magnitude(_Offset) <= Mathf::Epsilon) return;
    Transform* transform = GetTransform();
    const Vector3 position = transform->GetPosition();
    Vector3 target = position + _Offset;
    // Held inside the rectangle at its nearer edge, in x and z; the height is free.
    const float halfWidth = m_InputRect.x * 0.5f;
    const float halfDepth = m_InputRect.z * 0.5f;
    // With centre 1 and width 4, a target x of 3.5 becomes 3 and one of -2 becomes -1.
    if (std::abs(target.x - m_InputCenter.x) > halfWidth) target.x = m_InputCenter.x + (target.x > m_InputCenter.x ? halfWidth : -halfWidth);
    if (std::abs(target.z - m_InputCenter.z) > halfDepth) target.z = m_InputCenter.z + (target.z > m_InputCenter.z ? halfDepth : -halfDepth);
    // The clamped displacement goes in and the one to apply comes out, so it is added to the old
    // position, not to target.
    transform->SetPosition(position + m_ForgeManager->MoveTool(target - position));
}

void Tool::OnEndMove(const Vector3&) { m_ForgeManager->MoveToolEnd(); }

} // namespace Game
