#pragma once
// MetalObject_Cut: the part of a plate that cuts one hole at a time. It holds the hole's outline
// as an open polyline (segment i from point i to point i + 1, no closing segment), advances the
// cutting point along it by the distance the cutting phase hands it each frame, and carries the
// torch along: lowered onto the first point, then following, then raised and removed. A dotted
// guide line covers what is still to cut and a glowing line what has been cut; sparks fly at
// the cutting point, and an obstacle that touches the torch while the player holds is reported
// to the cutting phase.
//
// Per hole: Init -> PlayCut (lowering, then the callback) -> OnCutHold / UpdateCut / OnCutRelease
// as the player holds and lets go -> UpdateCut returns true -> StopCut (rising, then the callback).
// Coordinates are this component's local space; the lines lie c_YOffset above its origin.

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
class Collider;
} // namespace Engine

namespace Game {

class CuttingTool;
class FXManager;
class MetalData;
class MetalObject;

class MetalObject_Cut : public Component, public IPlateCut {
    FORGE_OBJECT_TYPE(MetalObject_Cut, Component)
public:
    static constexpr float c_YOffset = 0.01f;

    Ref<CustomPackages::LineRendererPlus> m_DotLineRenderer; // template of the guide line
    Ref<CustomPackages::LineRendererPlus> m_CutLineRenderer; // template of the cut line
    Ref<CuttingTool> m_ToolPrefab;
    float m_ToolHeight = 0.0f;        // of the torch's tip above the cutting point
    Vector3 m_ToolRotation{0.0f};     // world Euler angles of the torch
    float m_ToolAnimHeight = 0.0f;    // from which it descends and to which it rises
    float m_ToolAnimDuration = 0.0f;
    AnimationCurve m_ToolAnimCurve;
    float m_CheckRadius = 0.0f;       // of the obstacle probe round the torch

    Ref<FXManager> m_FXManager;
    Ref<CuttingTool> m_Tool;
    std::shared_ptr<const MetalData> m_MetalData;
    Ref<CustomPackages::LineRendererPlus> m_DotLine;
    Ref<CustomPackages::LineRendererPlus> m_CutLine;
    int32_t m_CurrentIndex = 0;       // the point that starts the segment being cut
    float m_CurrentDistance = 0.0f;   // cut so far along that segment
    std::shared_ptr<std::vector<Vector3>> m_Points; // the caller's outline itself
    std::vector<Vector3> m_DotLinePoints;
    std::vector<Vector3> m_CutPoints; // starts of the segments passed
    bool m_IsMoving = false;          // the player holds: the probe looks for obstacles
    uint32_t m_ObstacleMask = 0;

    // The cutting part of _Plate (its m_Cut).
    static MetalObject_Cut& Of(const MetalObject& _Plate);

    void Awake() override;
    void Update() override;

    // Lays the guide line over the whole outline (at least two points).
    void Init(std::shared_ptr<const MetalData> _MetalData, std::shared_ptr<std::vector<Vector3>> _Points) override;
    // Creates the torch, released, and lowers it onto the first point; _OnEnded when it is down.
    void PlayCut(std::function<void()> _OnEnded) override;
    void OnCutHold() override;
    void OnCutRelease() override;
    // Advances the cut by _DistanceOffset; true on the call that passes the last point.
    bool UpdateCut(float _DistanceOffset) override;
    // The middle of the segment being cut, and in _Normal its horizontal normal.
    Vector3 GetCutHitPosition(Vector3& _Normal) const override;
    // Where the torch would be after cutting _Distance further (at most to the last point), in
    // world space: its probe's centre and the point of the outline under it.
    ObstacleWarning::ToolPlace PlaceAhead(float _Distance) const;
    // Ends the obstacle probe, removes the lines, raises and removes the torch; _OnEnded at the end.
    void StopCut(std::function<void()> _OnEnded) override;

private:
    CustomPackages::LineRendererPlus* CreateLine(const CustomPackages::LineRendererPlus& _Prefab);
    Sequence Lower(std::function<void()> _OnEnded);
    Sequence Raise(std::function<void()> _OnEnded);
    void ProbeObstacles();
    std::vector<Collider*> m_Touched; // probe scratch
};

} // namespace Game
