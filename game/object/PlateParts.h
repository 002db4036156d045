#pragma once
// The parts a plate (MetalObject) hands its work to, as the plate sees them. Each part lives with
// the phase whose work it does (MetalObject_Mesh with forging, MetalObject_Cut with cutting,
// MetalObject_Border with bordering), so the worked object knows no phase; a phase that needs
// more of its own part than this asks the part itself.

#include "game/core/EngineNames.h"
#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Mesh;
class MeshFilter;
} // namespace Engine

namespace Game {

class LevelData;
class MetalData;
class ObstacleSpot;

// The plate's shape and its mesh.
class IPlateMesh {
public:
    virtual ~IPlateMesh() = default;
    virtual void Init(const LevelData& _LevelData, std::shared_ptr<const MetalData> _MetalData) = 0;
    // The holder of the plate's mesh.
    virtual Engine::MeshFilter& GetMeshFilter() const = 0;
    // The area between the outline and the target outline.
    virtual float GetErrorArea() const = 0;
    virtual void EnableForgeHelper(bool _Enable) = 0;
    // The target's highlight; _OnEnded is called at its end.
    virtual void Highlight(std::function<void()> _OnEnded) = 0;
    // The plate gets the hole; the result is the mesh of the piece that falls out.
    virtual std::shared_ptr<Engine::Mesh> CutHole(std::vector<Engine::Vector3>& _HolePoints) = 0;
    virtual bool IsShapeInside(const std::vector<Engine::Vector3>& _Shape) const = 0;
    // The free edge, from the base round to the base.
    virtual std::vector<Engine::Vector3> GetBorderPoints() const = 0;
    // The outline the plate is worked to, read from its shapes (a template's too, for the level
    // checks): the target when the level forges, else the outline as poured, as (x, 0, z) points
    // the plate's own spacing apart.
    virtual std::vector<Engine::Vector3> GetWorkedOutline(bool _Forged) const = 0;
    // Whether a point of the outline lies in the held base, which no tool works.
    virtual bool IsPointInBase(const Engine::Vector3& _Point) const = 0;
};

// The cutting of one hole at a time.
class IPlateCut {
public:
    virtual ~IPlateCut() = default;
    virtual void Init(std::shared_ptr<const MetalData> _MetalData, std::shared_ptr<std::vector<Engine::Vector3>> _Points) = 0;
    virtual void PlayCut(std::function<void()> _OnEnded) = 0;
    virtual void OnCutHold() = 0;
    virtual void OnCutRelease() = 0;
    // True on the call that passes the last point.
    virtual bool UpdateCut(float _DistanceOffset) = 0;
    virtual Engine::Vector3 GetCutHitPosition(Engine::Vector3& _Normal) const = 0;
    virtual void StopCut(std::function<void()> _OnEnded) = 0;
};

// The grinding of the plate's free edge.
class IPlateBorder {
public:
    virtual ~IPlateBorder() = default;
    virtual void Init(std::shared_ptr<const MetalData> _MetalData, float _Height, std::shared_ptr<std::vector<Engine::Vector3>> _Points) = 0;
    virtual void PlayBorder(std::function<void()> _OnEnded) = 0;
    // True on the call that reaches the last point.
    virtual bool UpdateBorder(float _DistanceOffset) = 0;
    virtual Engine::Vector3 GetBorderingToolPos() const = 0;
    virtual void PlayBladeAnim() = 0;
    virtual void StopBladeAnim(bool _MoveTool) = 0;
    virtual Engine::Vector3 GetBorderHitPosition(Engine::Vector3& _Normal) const = 0;
    virtual void StopBorder(std::function<void()> _OnEnded) = 0;
    virtual std::shared_ptr<std::vector<Engine::Vector3>> GetBorderPoints() const = 0;
    virtual const std::vector<Engine::Ref<ObstacleSpot>>& GetObstacleSpots() const = 0;
};

} // namespace Game
