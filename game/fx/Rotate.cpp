/*
 * Turns the object by speed times frame time, so 90 degrees per second over 0.02 seconds gives 1.8
 * degrees.
 */
#include "game/fx/Rotate.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"

namespace Game {

FORGE_DEFINE_TYPE(Rotate)

void Rotate::DeclareFields(Fields<Rotate>& _Fields)
{
    _Fields.Add("m_Axis", &Rotate::m_Axis);
    _Fields.Add("m_Speed", &Rotate::m_Speed);
}

void Rotate::Update() { GetTransform()->Rotate(m_Axis, m_Speed * Time::DeltaTime(), Space::SELF); }

} // namespace Game
