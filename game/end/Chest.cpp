/*
 * Fits a copy of a level's lock shape into the chest and holds it in m_KeyMould until it is
 * removed; the opening effect plays only if one is assigned.
 */
#include "game/end/Chest.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/render/ParticleSystem.h"

namespace Game {

FORGE_DEFINE_TYPE(Chest)

void Chest::DeclareFields(Fields<Chest>& _Fields)
{
    _Fields.Add("m_Animator", &Chest::m_Animator);
    _Fields.Add("m_KeyMouldContainer", &Chest::m_KeyMouldContainer);
    _Fields.Add("m_OpenFX", &Chest::m_OpenFX);
}

void Chest::CreateKeyMould(const GameObject& _KeyMould)
{
    m_KeyMould = Instantiate(_KeyMould, m_KeyMouldContainer->GetPosition(), m_KeyMouldContainer->GetRotation());
}

void Chest::DestroyKeyMould()
{
    // With no mould fitted this does nothing, so the call needs no check beforehand.
    if (m_KeyMould) Destroy(m_KeyMould.Get());
}

void Chest::PlayOpenFX()
{
    if (m_OpenFX) m_OpenFX->Play();
}

} // namespace Game
