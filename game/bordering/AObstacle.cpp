/*
 * Finds the obstacle that a ball overlaps and takes a touched one out of play. FindTouched climbs
 * from a collider to its parent object to reach the obstacle; Stop ends the movement and hands
 * over to Shrink, which destroys the object once the scale has run down.
 */
#include "game/bordering/AObstacle.h"
#include "game/bordering/ObstacleSpot.h"
#include "platform/assets/Fields.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace Game {

FORGE_DEFINE_TYPE(AObstacle)

void AObstacle::DeclareFields(Fields<AObstacle>& _Fields) { _Fields.Add("m_Collider", &AObstacle::m_Collider); }

AObstacle* AObstacle::FindTouched(const Vector3& _Center, float _Radius, uint32_t _Mask, std::vector<Collider*>& _Touched)
{
    // The yes-or-no test comes first, so a miss returns without filling the list and leaves
    // _Touched as it was.
    if (!Physics::CheckSphere(_Center, _Radius, _Mask)) return nullptr;
    Physics::OverlapSphere(_Center, _Radius, _Touched, _Mask);
    for (Collider* collider : _Touched) {
        Transform* parent = collider->GetTransform()->GetParent();
        if (AObstacle* obstacle = parent ? parent->GetGameObject()->GetComponent<AObstacle>() : nullptr) return obstacle;
    }
    return nullptr;
}

void AObstacle::Stop()
{
    if (m_Collider) {
        m_Collider->SetEnabled(false);
        // Has to come before Shrink is started, or it would end the shrink as well.
        StopAllSequences();
    }
    StartSequence(Shrink());
}

Sequence AObstacle::Shrink()
{
    Transform* transform = GetTransform();
    const Vector3 fromScale = transform->GetLocalScale();
    const Vector3 toScale = fromScale * c_ShrinkScale;
    float t = 0.0f;
    while (t < 1.0f) {
        t += Time::DeltaTime() * c_ShrinkSpeed;
        transform->SetLocalScale(Lerp(fromScale, toScale, t));
        co_await NextFrame();
    }
    Destroy(GetGameObject());
}

} // namespace Game
