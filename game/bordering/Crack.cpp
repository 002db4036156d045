/*
 * Turns a crack once, then keeps passing its world direction to the material, so a later turn of
 * the parent reaches the shader too.
 */
#include "game/bordering/Crack.h"
#include "platform/assets/Fields.h"
#include "platform/math/Rotation.h"
#include "platform/render/MeshRenderer.h"

namespace Game {

FORGE_DEFINE_TYPE(Crack)

void Crack::DeclareFields(Fields<Crack>& _Fields) { _Fields.Add("m_Renderer", &Crack::m_Renderer); }

// _Direction is taken in the parent's space.
void Crack::Init(const Vector3& _Direction) { GetTransform()->SetLocalRotation(LookRotation(_Direction, VectorUp)); }

void Crack::Update()
{
    const Vector3 forward = GetTransform()->Forward();
    m_Renderer->GetMaterial()->SetVector("_Direction", Vector4(forward.x, forward.y, forward.z, 0.0f));
}

} // namespace Game
