#pragma once
// Archer: one archer of the shield challenge. Its animator draws and looses the bow on the
// trigger "Shoot"; the arrow starts from the spawn point at the bow.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

namespace Engine {
class Animator;
class Transform;
} // namespace Engine

namespace Game {

class Archer : public Component {
    FORGE_OBJECT_TYPE(Archer, Component)
public:
    Ref<Animator> m_Animator;
    Ref<Transform> m_BulletSpawnTr;

    void PlayShoot();
    Vector3 GetSpawnPos() const;
};

} // namespace Game
