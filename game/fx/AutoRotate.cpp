/*
 * Turns its object a little further every frame, in the object's own space.
 */
#include "game/fx/AutoRotate.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"

namespace Game {

FORGE_DEFINE_TYPE(AutoRotate)

void AutoRotate::DeclareFields(Fields<AutoRotate>& _Fields) { _Fields.Add("m_Speed", &AutoRotate::m_Speed); }

void AutoRotate::Update()
{
    // Scaling by the frame time keeps the speed independent of the frame rate: 30 degrees per
    // second over 0.02 s gives 0.6 degrees.
    const float angle = Time::DeltaTime() * m_Speed;
    GetTransform()->Rotate(Vector3(angle, angle, 0.0f), Space::SELF);
}

} // namespace Game
