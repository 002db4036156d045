#pragma once
// Sliced: the sliceable part of an enemy of the sword challenge. It takes or refuses a cut
// (one per sweep, a little time between cuts without an id, none while a cut is under way),
// hands the taken ones to the mesh slicer, and once the enemy is in two pieces turns both into
// loose bodies that keep the enemy's motion. Both pieces carry it, so a piece can be cut again.

#include "game/core/EngineNames.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/geometry/MeshSlicer.h"
#include "platform/geometry/Sliceable.h"
#include "platform/math/MathTypes.h"

#include <limits>

namespace Engine {
class GameObject;
struct Plane;
class Rigidbody;
class SliceRunner;
} // namespace Engine

namespace Game {

class Sliced : public Sliceable {
    FORGE_OBJECT_TYPE(Sliced, Sliceable)
public:
    Ref<Rigidbody> m_RB; // the enemy's own body: falls once a cut is taken
    float m_DelayBetweenSlice = 0.05f;
    float m_LastSliceTime = std::numeric_limits<float>::lowest();
    bool m_ConvertToRagdoll = true;
    int m_SliceId = 0;

    // The whole enemy with every collider in it, no extra data.
    SliceRequest PrepareData(const Plane& _Plane) override;
    void OnSliceFinished(const SliceResult& _Result) override;
    void Slice(const Plane& _Plane, int _SliceId, SliceCallback _Callback) override;

    void ConvertToRagdoll(GameObject* _Negative, GameObject* _Positive, SliceRunner* _NegativeRunner, SliceRunner* _PositiveRunner);
    void ConvertToRagdoll(GameObject* _Piece, const Vector3& _Velocity, const Vector3& _AngularVelocity, SliceRunner* _Runner);
    // Every body of the piece's hierarchy, its root's too.
    static void SetVelocity(GameObject& _Piece, const Vector3& _Velocity, const Vector3& _AngularVelocity);
    // The bodies of a fresh piece push out of what they overlap slowly for a second.
    static Sequence SmoothDepenetration(Ref<GameObject> _Piece);
};

} // namespace Game
