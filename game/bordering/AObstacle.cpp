#include "game/bordering/AObstacle.h"
#include "game/bordering/ObstacleSpot.h"
#include "platform/assets/Fields.h"

namespace Game {

FORGE_DEFINE_TYPE(AObstacle)

void AObstacle::DeclareFields(Fields<AObstacle>& _Fields) { _Fields.Add("m_Collider", &AObstacle::m_Collider); }

void AObstacle::Stop()
{
    if (m_Collider) {
        m_Collider->SetEnabled(false);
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
