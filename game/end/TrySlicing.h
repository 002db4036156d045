#pragma once
// TrySlicing: the sword holder of the sword challenge. For one frame's swing of the sword's
// target point it sweeps a fan of rays from the holder towards the path of the point; at the
// first ray that hits something sliceable it builds a cutting plane through the hit point, plays
// a hit effect there and asks the object to cut itself.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/geometry/MeshSlicer.h"
#include "platform/math/MathTypes.h"
#include "platform/math/Plane.h"

#include <vector>

namespace Engine {
class ParticleSystem;
} // namespace Engine

namespace Game {

class TrySlicing : public Component {
    FORGE_OBJECT_TYPE(TrySlicing, Component)
public:
    LayerMaskValue m_Mask;
    float m_HitDistance = 0.0f;
    float m_MaxAngle = 1.0f; // degrees between two rays of the fan
    Ref<ParticleSystem> m_HitFX;
    std::vector<Ref<ParticleSystem>> m_HitFXList;
    Plane m_Plane; // the last cutting plane
    Vector3 pos{0.0f}; // the last hit point

    void Start() override;

    // Sweeps the swing from _StartPos to _StopPos (world points); true if a cut was asked of a
    // sliceable object, whether or not it takes it. _Callback gets the slicer's result.
    bool LaunchSlicing(const Vector3& _StartPos, const Vector3& _StopPos, SliceCallback _Callback);

    // Ids of the cuts, 1 first: 0 means a request without an id.
    static int NextSliceId();

private:
    Sequence DestroyFX(Ref<ParticleSystem> _FX);
};

} // namespace Game
