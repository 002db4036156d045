/*
 * Fires the shooting animation and reports where an arrow starts, through two references that must
 * be set before either method is called.
 */
#include "game/end/Archer.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Fields.h"

namespace Game {

FORGE_DEFINE_TYPE(Archer)

void Archer::DeclareFields(Fields<Archer>& _Fields)
{
    _Fields.Add("m_Animator", &Archer::m_Animator);
    _Fields.Add("m_BulletSpawnTr", &Archer::m_BulletSpawnTr);
}

void Archer::PlayShoot() { m_Animator->SetTrigger("Shoot"); }

Vector3 Archer::GetSpawnPos() const { return m_BulletSpawnTr->GetPosition(); }

} // namespace Game
