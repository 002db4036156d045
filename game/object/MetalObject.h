#pragma once

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Mesh;
} // namespace Engine

namespace Game {

class IPlateBorder;
class IPlateCut;
class IPlateMesh;
class LevelData;
class MetalData;
class ObstacleSpot;
class SelectiveBloom;

// MetalObject: one plate of the object the player works on. Phase controllers talk to it
// only; it hands each kind of work to the part that owns it (MetalObject_Mesh for the outline
// and the mesh, MetalObject_Cut for the holes, MetalObject_Border for the edge), which it knows
// through PlateParts.h. A level's object is a stack of these, one per pour, in a
// MetalObject_Container.
class MetalObject : public Component {
    FORGE_OBJECT_TYPE(MetalObject, Component)
public:
    Ref<IPlateMesh> m_Mesh;
    Ref<IPlateCut> m_Cut;
    Ref<IPlateBorder> m_Border;
    std::shared_ptr<const LevelData> m_LevelData;
    std::shared_ptr<const MetalData> m_MetalData;
    Ref<SelectiveBloom> m_Bloom;
    // The error area right after set-up: the reference of the forging precision.
    float m_StartAreaError = 0.0f;

    void InitMesh(std::shared_ptr<const LevelData> _LevelData, std::shared_ptr<const MetalData> _MetalData, bool _BloomEnabled);
    // 1 - the error area as a share of the starting one, within 0..1.
    float GetPrecision() const;
    void RemoveBloom();
    void SetPerfectMesh();
    void EnableForgeHelper(bool _Enable);
    void Highlight(std::function<void()> _OnEnded);
    // The plate gets the hole; the result is the mesh of the piece cut out.
    std::shared_ptr<Mesh> AddCuttingHole(std::vector<Vector3>& _Points);

    // Cutting, forwarded to m_Cut. InitCutting does nothing and answers false when a point of
    // the hole's outline lies off the plate.
    bool InitCutting(std::shared_ptr<const MetalData> _MetalData, std::shared_ptr<std::vector<Vector3>> _Points);
    void PlayCutting(std::function<void()> _OnEnded);
    void OnCutHold();
    bool UpdateCutting(float _DistanceOffset);
    void OnCutRelease();
    void StopCutting(std::function<void()> _OnEnded);
    Vector3 GetCutHitPosition(Vector3& _Normal) const;

    // Bordering, forwarded to m_Border. InitBorder hands it the plate's free edge and the
    // level's plate thickness.
    void InitBorder(const LevelData& _LevelData, std::shared_ptr<const MetalData> _MetalData);
    std::shared_ptr<std::vector<Vector3>> GetBorderPoints() const;
    void PlayBorder(std::function<void()> _OnEnded);
    bool UpdateBorder(float _DistanceOffset);
    Vector3 GetBorderToolPos() const;
    void PlayBladeRotationAnim();
    void StopBladeRotationAnim(bool _MoveTool);
    void StopBorder(std::function<void()> _OnEnded);
    Vector3 GetBorderHitPosition(Vector3& _Normal) const;
    const std::vector<Ref<ObstacleSpot>>& GetObstacleSpots() const;

    // Development aid: the space key logs the current error area.
    void Update() override;
};

} // namespace Game
