#pragma once
// Chest: the chest of the key challenge. It stands in the scene from the start of a key level;
// in the challenge the level's lock shape (its key mould) is fitted at the lock's mount point,
// and a won challenge opens the lid (the animator's bool "Open") in a burst of light.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace Engine {
class Animator;
class GameObject;
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Game {

class Chest : public Component {
    FORGE_OBJECT_TYPE(Chest, Component)
public:
    Ref<Animator> m_Animator;
    Ref<Transform> m_KeyMouldContainer; // the lock's mount point
    Ref<ParticleSystem> m_OpenFX;      // optional
    Ref<GameObject> m_KeyMould;        // the mould fitted in the lock

    // A copy of _KeyMould at the mount point's world position and rotation.
    void CreateKeyMould(const GameObject& _KeyMould);
    void DestroyKeyMould();
    void PlayOpenFX();
};

} // namespace Game
