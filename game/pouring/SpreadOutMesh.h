#pragma once

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class LoadContext;
class Mesh;
class MeshFilter;
class MeshRenderer;
} // namespace Engine

namespace Game {

class MetalData;
class SelectiveBloom;

// SpreadOutMesh: the puddle of molten metal that grows on the floor of the mould while the pot
// pours. It is a closed outline that starts as a small circle round the spot where the stream
// lands and pushes outward, point by point, until every point rests against something on the
// physics layer "Obstacle". Each frame the outline becomes a slab: a flat top, a rounded rim and
// a flat bottom one plate thickness lower. Growth follows the pot: the speed ramps up while it
// pours and down to a standstill when it stops. When no point is free any more the slab gets a
// collider child on the "Obstacle" layer and the owner hears about it once.
//
// The puddle sits at the world origin under its container, so outline points, rays and mesh
// vertices all share world coordinates.
class SpreadOutMesh : public Component {
    FORGE_OBJECT_TYPE(SpreadOutMesh, Component)
public:
    enum class PointState { RUNNING, RUNNING_TO_OBSTACLE, ON_OBSTACLE, OVERLAPPED, VANISHED };

    // One point of the outline. The points form a ring through their links; normally the ring
    // runs in list order, counter-clockwise seen from above.
    class ShapePoint {
    public:
        ShapePoint* m_PreviousPoint = nullptr;
        ShapePoint* m_NextPoint = nullptr;
        PointState m_PointState = PointState::RUNNING;
        Vector3 m_Position{0.0f};   // its height stays the origin's
        Vector3 m_Direction{0.0f};  // unit outward direction, horizontal
        Vector3 m_MoveOffset{0.0f}; // the move planned for this frame
    };

    Ref<MeshFilter> m_MeshFilter;
    Ref<MeshRenderer> m_MeshRenderer;
    Ref<SelectiveBloom> m_Bloom;
    Vector3 m_SpreadOrigin{0.0f};
    float m_PointOffset = 0.0f;
    float m_InsertOffset = 0.0f;
    float m_MinRadius = 0.0f;
    float m_HoldSpeed = 0.0f;
    float m_HoldSpeedDuration = 0.0f;
    AnimationCurve m_HoldSpeedCurve;
    int32_t m_BorderPrecision = 0;
    float m_BorderHeight = 0.0f;
    bool m_IsPlaying = false;
    std::vector<ShapePoint*> m_Points;
    std::function<void()> m_OnEnded;
    uint32_t m_ObstacleMask = 0;
    Ref<GameObject> m_ColliderTr;
    float m_Speed = 0.0f;
    bool m_IsHold = false;
    float m_HoldTime = 0.0f;

    void Play(const MetalData& _MetalData, std::function<void()> _OnEnded);
    void SetHold(bool _IsHold);
    // The spacings must leave a finite outline.
    void CheckLoaded(const LoadContext& _Context) const override;
    void Update() override;

    static bool IsPolygonInside(const std::vector<Vector2>& _Inside, const std::vector<Vector2>& _Outside);
    void ResetColliderPos();

    // The slab as built by the last step.
    const std::shared_ptr<Mesh>& GetMesh() const { return m_Mesh; }

    // The steps of one frame, in the order Update runs them.
    void UpdateSpeed();
    // Plans every free point's move; false when no point was free.
    bool Prepare();
    void CheckOverlaps();
    void Move();
    void Populate();
    void RemoveSpikes();
    void RebuildMesh();
    int GetGrabPoint(const Vector3& _Point, int _CurrentIndex) const;
    bool IsClockwise() const;

private:
    ShapePoint* NewPoint();
    void Unlink(int _Index);
    void AddRound(std::vector<Vector3>& _Vertices, std::vector<Vector2>& _Uvs, std::vector<int>& _Triangles) const;
    void EndSpreading();

    // Every point ever made lives here until the puddle goes: a point taken out of the list may
    // still be named by a stale link, and reading it must stay safe.
    std::deque<ShapePoint> m_PointStore;
    std::shared_ptr<Mesh> m_Mesh;
    // Scratch kept between frames so that a step does not allocate once warm.
    std::vector<Vector2> m_Projected;
    std::vector<Vector3> m_Outline;
};

} // namespace Game
