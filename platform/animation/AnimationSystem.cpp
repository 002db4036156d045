#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/CreationOrder.h"

#include <algorithm>

namespace Engine {

void AnimationSystem::Add(Animator& _Animator) { InsertInCreationOrder(m_Animators, _Animator); }

void AnimationSystem::Remove(Animator& _Animator) { std::erase(m_Animators, &_Animator); }

void AnimationSystem::Step(float _DeltaTime)
{
    // By index: an animator only poses transforms, but stay safe if one is removed meanwhile.
    for (size_t i = 0; i < m_Animators.size(); ++i) m_Animators[i]->Step(_DeltaTime);
}

} // namespace Engine
