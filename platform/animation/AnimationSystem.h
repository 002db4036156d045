#pragma once
// The animators of the running scenes, stepped once per frame (after the sequences resume,
// before LateUpdate) in creation order. Owned by the runtime.

#include <vector>

namespace Engine {

class Animator;

class AnimationSystem {
public:
    void Add(Animator& _Animator);
    void Remove(Animator& _Animator);
    void Step(float _DeltaTime);

private:
    std::vector<Animator*> m_Animators;
};

} // namespace Engine
