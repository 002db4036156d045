/*
 * Notes the engine time at Awake and destroys the whole object in the first update more than
 * m_Delay seconds later.
 */
#include "game/fx/SelfDestroy.h"
#include "platform/assets/Fields.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/core/Time.h"

namespace Game {

FORGE_DEFINE_TYPE(SelfDestroy)

void SelfDestroy::DeclareFields(Fields<SelfDestroy>& _Fields) { _Fields.Add("m_Delay", &SelfDestroy::m_Delay); }

void SelfDestroy::Awake() { m_Time = Time::GetTime(); }

void SelfDestroy::Update()
{
    if (Time::GetTime() - m_Time > m_Delay) Destroy(GetGameObject());
}

} // namespace Game
