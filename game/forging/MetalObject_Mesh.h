#pragma once

#include "game/core/EngineNames.h"
#include "game/object/PlateParts.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"
#include "platform/render/MeshFilter.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class BezierPath;
class LoadContext;
class Material;
class Mesh;
class MeshRenderer;
struct RaycastHit;
} // namespace Engine

namespace Game {

class FXManager;
class ForgeManager;
class LevelData;
class MetalData;
class MetalObject;
class SaveManager;

// MetalObject_Mesh: the flat plate the player hammers into shape. The plate's outline is a
// closed, clockwise ring of points in its local x-z plane (height 0), with optional holes; its
// solid mesh (a top face, a profiled rim along the outline and every hole, a bottom face one
// plate thickness lower) is rebuilt from them after every change.
//
// During forging the tool (a collider on the physics layer "Tool") is dragged against the plate:
// PrepareOffset says how fast the tool may go, Move pushes every outline point the tool reaches
// along with it, drops spikes and pieces cut off, and adds points on long edges. The target
// outline sits beside the real one; the area between them (GetErrorArea) is the forging measure.
// An optional base rectangle holds part of the plate: its points never move and block the tool.
//
// Offsets handed in are world vectors (the tool's step, negated: from the plate towards the
// tool); outline positions are local, and physics queries go through the plate's transform.
class MetalObject_Mesh : public Component, public IPlateMesh {
    FORGE_OBJECT_TYPE(MetalObject_Mesh, Component)
public:
    enum class PointState : int32_t { BASE = 0, RUNNING = 1, VANISHED = 2 };

    // One outline point; points form a ring through their links, in list order.
    class ShapePoint {
    public:
        ShapePoint* m_PreviousPoint = nullptr;
        ShapePoint* m_NextPoint = nullptr;
        PointState m_PointState = PointState::RUNNING;
        Vector3 m_Position{0.0f};   // local, height 0
        Vector3 m_Direction{0.0f};  // unit outward normal (for a clockwise ring)
        bool m_HasMoved = false;    // the tool reached it in the current move
        Vector3 m_MoveOffset{0.0f}; // its planned displacement in the current move
        float m_SparkTime = 0.0f;   // engine time of its last spark
    };

    static constexpr float c_HitSafeOffset = 0.015f;
    static constexpr float c_SafeRayDistance = 0.5f;
    static constexpr float c_HeavyRayDistance = 0.15f;
    // Sparks come from every other point, at most this often each.
    static constexpr float c_SparkInterval = 0.2f;

    // The plate: the renderer carries the metal (slot 0) and the forge overlay (slot 1).
    Ref<MeshFilter> m_MeshFilter;
    Ref<MeshRenderer> m_MeshRenderer;
    Ref<BezierPath> m_StartShape;
    std::vector<Ref<BezierPath>> m_HoleShapes;
    Ref<BezierPath> m_PathShape; // the target outline
    float m_ChipEffectPopRate = 0.0f;
    std::shared_ptr<Material> m_PerfectMaterial;
    float m_PointOffset = 0.0f;
    float m_InsertOffset = 0.0f;
    float m_MaxShapeAngle = 0.0f;
    bool m_HasBase = false;
    Vector3 m_BasePosition{0.0f}; // in the path plane: x against a point's x, y against its z
    Vector2 m_BaseRect{0.0f};
    float m_BorderPercent = 0.0f;
    float m_BorderWidth = 0.0f;
    AnimationCurve m_BorderCurve;
    float m_HighlightDuration = 0.0f;
    float m_HighlightMaxAlpha = 0.0f;
    // Width of the target line the forge overlay draws (its colour is the overlay material's).
    float m_TargetLineWidth = 0.0f;

    Ref<ForgeManager> m_ForgeManager;
    Ref<SaveManager> m_SaveManager;
    Ref<FXManager> m_FXManager;
    std::vector<ShapePoint*> m_Points;     // the outline, clockwise
    std::vector<ShapePoint*> m_PathPoints; // the target outline, clockwise
    std::vector<Vector2> m_PathPolygon;    // the target's (x, z) in sampling order
    std::vector<Vector2> m_HullPoints;     // (x, z) of m_Points, index for index
    std::vector<std::vector<ShapePoint*>> m_Holes;
    float m_ChipEffectTime = 0.0f;
    float m_HapticsTime = 0.0f;
    float m_HitSoundTime = -1.0e9f; // the last blow heard
    std::shared_ptr<const MetalData> m_MetalData;
    std::shared_ptr<Material> m_Material;
    std::array<std::shared_ptr<Material>, 2> m_StartMaterials;
    Ref<MeshFilter> m_PerfectShapeMf;
    Ref<MeshRenderer> m_PerfectShapeMr;
    int32_t m_BorderPrecision = 0;
    float m_BorderHeight = 0.0f;
    int m_LastHitPrevIndex = -1;
    int m_LastHitNextIndex = -1;
    int m_ToolLayer = 0;
    uint32_t m_ToolMask = 0;

    // The mesh part of _Plate (its m_Mesh), for the forging phase and its tests.
    static MetalObject_Mesh& Of(const MetalObject& _Plate);

    // The level fields the plate reads (its rim and thickness) and the plate of the level's
    // object: its start shape, holes and, on a forging level, its target.
    static void CheckLevel(const LoadContext& _Context, const LevelData& _Level);

    void Awake() override;
    // The spacings must leave a finite outline.
    void CheckLoaded(const LoadContext& _Context) const override;

    void Init(const LevelData& _LevelData, std::shared_ptr<const MetalData> _MetalData) override;
    MeshFilter& GetMeshFilter() const override { return *m_MeshFilter; }
    // 1 when the step touches nothing, 0 when a base point blocks it, else the hard factor when
    // a touched point would be pushed into the target, the soft one otherwise.
    float PrepareOffset(const Vector3& _Offset);
    // One hammer step; false (and nothing changed) when the tool reached no point. A step that
    // touches rings once, at the tool's pitch, at most once per the forge's haptics rate.
    bool Move(const Vector3& _Offset);
    float GetErrorArea() const override;
    bool IsShapeInside(const std::vector<Vector3>& _Shape) const override;
    // The free edge, from the base round to the base (every point without a base).
    std::vector<Vector3> GetBorderPoints() const override;
    std::vector<Vector3> GetWorkedOutline(bool _Forged) const override;
    bool IsPointInBase(const Vector3& _Point) const override;
    bool FindHitSegment(int _PointIndex, int& _PreviousIndex, int& _NextIndex) const;
    // The piece to drop when _Point was pushed across _From-_To; empty when there is none.
    std::vector<ShapePoint*> GetCutList(ShapePoint* _Point, ShapePoint* _From, ShapePoint* _To) const;
    bool IsSegmentIntersects(Vector2 _From, Vector2 _To) const;

    // Mesh building (the plate, the target model and cut-out pieces).
    std::shared_ptr<Mesh> CreateMesh(const std::vector<ShapePoint*>& _Points, const std::vector<std::vector<ShapePoint*>>& _Holes,
                                     bool _WithRounds) const;
    void AddRound(const std::vector<ShapePoint*>& _RoundPoints, std::vector<Vector3>& _Vertices, std::vector<Vector2>& _Uvs,
                  std::vector<int>& _Tris) const;
    // The plate gets the hole (turned counter-clockwise in the caller's list if drawn
    // clockwise); the result is the mesh of the piece that falls out.
    std::shared_ptr<Mesh> CutHole(std::vector<Vector3>& _HolePoints) override;
    void ReplaceMesh(std::shared_ptr<Mesh> _Mesh);
    void EnableForgeHelper(bool _Enable) override;
    void Highlight(std::function<void()> _OnEnded) override;

    // Rebuilds the plate from its outline and holes.
    void RebuildPlate();

private:
    std::vector<ShapePoint*> PointsFromPath(const BezierPath& _Path);
    void InitShapePoints(const std::vector<ShapePoint*>& _Points) const;
    static void SetPointsDirection(const std::vector<ShapePoint*>& _Points);
    void RefreshHull();
    void SetUpLooks();
    void CreatePathModel();
    void PlayHitEffects(ShapePoint& _Point, int _Index, const RaycastHit& _Hit, bool _Heavy);
    void MarkPoints();
    void ApplyMoves();
    void InsertPoints(const Vector3& _Offset);
    Sequence HighlightSequence(std::function<void()> _OnEnded);
    ShapePoint* NewPoint();
    void Release(ShapePoint* _Point);

    // Point storage: removed points are reused by later insertions, so a long forge allocates
    // nothing once warm.
    std::deque<ShapePoint> m_PointStore;
    std::vector<ShapePoint*> m_FreePoints;
};

FORGE_ENUM_NAMES(MetalObject_Mesh::PointState, BASE, RUNNING, VANISHED)

} // namespace Game
