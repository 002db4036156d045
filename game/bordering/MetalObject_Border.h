#pragma once
// MetalObject_Border: the part of a plate that sharpens its edge in one pass. It holds the free
// edge of the plate as an open polyline (segment i from point i to point i + 1, no closing
// segment) and advances the grinding point along it by the distance the bordering phase hands
// it each frame. A dotted guide line covers what is still to grind; a bevelled band (two
// ribbons, one on the top corner of the edge and one on the bottom corner) grows over what has
// been ground and stays on the plate. The grinding tool rides beside the edge, its blade
// spinning while the player holds; when the player lets go it steps away from the plate's
// centre line. Sparks fly at the grinding point, and an obstacle that touches the tool is
// reported to the bordering phase.
//
// Init -> PlayBorder (the tool comes down, then the callback) -> PlayBladeAnim + UpdateBorder
// on every held frame, StopBladeAnim(true) on a release -> UpdateBorder returns true ->
// StopBorder (guide line and tool removed, the callback 0.4 s later).
// Coordinates are this component's local space, the plate's: the edge lies at height 0, the
// top face of the plate.

#include "game/core/EngineNames.h"
#include "game/bordering/ObstacleWarning.h"
#include "game/object/PlateParts.h"
#include "packages/custom/LineRendererPlus.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Animator;
class Collider;
class GameObject;
} // namespace Engine

namespace Game {

class FXManager;
class MetalData;
class MetalObject;
class ObstacleSpot;

class MetalObject_Border : public Component, public IPlateBorder {
    FORGE_OBJECT_TYPE(MetalObject_Border, Component)
public:
    // The tool lands this far to the left of the first point, clear of what lies before it.
    static constexpr float c_LandingSideOffset = 0.5f;
    // From the tool's removal to the end of the pass.
    static constexpr float c_StopDelay = 0.4f;

    Ref<CustomPackages::LineRendererPlus> m_BorderDotLineRenderer; // template of the guide line
    Ref<CustomPackages::LineRendererPlus> m_BorderRenderer;        // template of both ribbons
    Ref<GameObject> m_BorderToolPrefab; // with an animator of the states "BladeRotation" and "Idle"
    float m_BorderToolHeight = 0.0f;    // of the tool above the grinding point
    float m_BorderToolAnimHeight = 0.0f; // from which it comes down
    float m_BorderToolAnimDuration = 0.0f;
    AnimationCurve m_BorderToolAnimCurve;
    float m_BorderToolOffset = 0.0f;    // of the tool out from the edge
    float m_ChangeToolPosDuration = 0.0f; // the step aside on a release
    float m_ChangeToolPosOffest = 0.0f;
    AnimationCurve m_ChangeToolPosCurve;
    std::vector<Ref<ObstacleSpot>> m_ObstacleSpots;
    float m_LerpFactor = 0.0f;          // per second, of the sideways offset
    float m_CheckRadius = 0.0f;         // of the obstacle probe round the tool

    Vector3 m_TargetPos{0.0f};          // the grinding point raised by the tool's height
    Vector3 m_CurrentDirection{0.0f};   // the smoothed sideways offset of the tool
    Vector3 m_TargetDirection{0.0f};    // the sideways offset for the segment being ground
    uint32_t m_ObstacleMask = 0;
    Ref<GameObject> m_BorderTool;
    Ref<Animator> m_BorderToolAnimator;
    Ref<FXManager> m_FXManager;
    Ref<CustomPackages::LineRendererPlus> m_BorderDotLine;
    Ref<CustomPackages::LineRendererPlus> m_BorderTop;
    Ref<CustomPackages::LineRendererPlus> m_BorderBottom;
    int32_t m_CurrentIndex = 0;         // the point that starts the segment being ground
    float m_CurrentDistance = 0.0f;     // ground so far along that segment
    std::shared_ptr<std::vector<Vector3>> m_Points; // the edge, shared with the obstacles
    std::vector<Vector3> m_DotLinePoints;
    std::vector<Vector3> m_BorderPoints; // the points passed: the band's positions
    std::shared_ptr<const MetalData> m_MetalData;
    bool m_IsMoving = true;             // the blade spins: the tool is steered and probes
    SequenceHandle m_LastSetCoroutine;  // the step aside under way

    // The border part of _Plate (its m_Border).
    static MetalObject_Border& Of(const MetalObject& _Plate);

    void Awake() override;
    void Update() override;

    // Lays the guide line over the whole edge and makes the two ribbons of the band, the lower
    // one _Height down, on the plate's bottom face.
    void Init(std::shared_ptr<const MetalData> _MetalData, float _Height, std::shared_ptr<std::vector<Vector3>> _Points) override;
    // Starts the pass over: creates the tool and lowers it beside the first point; _OnEnded
    // once it is down.
    void PlayBorder(std::function<void()> _OnEnded) override;
    // Advances the grinding by _DistanceOffset; true on the call that reaches the last point.
    bool UpdateBorder(float _DistanceOffset) override;
    Vector3 GetBorderingToolPos() const override;
    void PlayBladeAnim() override;
    // The blade stops; with _MoveTool the tool steps aside, away from the centre line x = 0.
    void StopBladeAnim(bool _MoveTool) override;
    // Where the tool would be after grinding _Distance further (at most to the last point), in
    // world space: its probe's centre beside the edge and the point of the edge it grinds.
    ObstacleWarning::ToolPlace PlaceAhead(float _Distance) const;
    // The middle of the segment being ground, and in _Normal its horizontal normal (inwards).
    Vector3 GetBorderHitPosition(Vector3& _Normal) const override;
    // Removes the guide line and the tool; _OnEnded c_StopDelay later. The band stays.
    void StopBorder(std::function<void()> _OnEnded) override;

    std::shared_ptr<std::vector<Vector3>> GetBorderPoints() const override { return m_Points; }
    const std::vector<Ref<ObstacleSpot>>& GetObstacleSpots() const override { return m_ObstacleSpots; }

private:
    CustomPackages::LineRendererPlus* CreateLine(const CustomPackages::LineRendererPlus& _Prefab, const Vector3& _LocalPosition);
    Vector3 Point(int32_t _Index) const { return (*m_Points)[static_cast<size_t>(_Index)]; }
    Vector3 SideOffset(int32_t _Index) const;
    void PassPoint();
    void SteerTool();
    void ProbeObstacles();
    Sequence Lower(std::function<void()> _OnEnded);
    Sequence StepAside();
    Sequence WaitAndCall(std::function<void()> _OnEnded);
    std::vector<Collider*> m_Touched; // probe scratch
};

} // namespace Game
