#pragma once
// LevelData: one level, authored in assets/Levels. Read-only at run time; no defaults of its
// own, every value comes from the file, and is checked when the file is read (LevelChecks.h).

#include "game/core/EngineNames.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class LoadContext;
class Mesh;
class Sprite;
} // namespace Engine

namespace Game {

class PassiveObjectData;
class ToolData;

class LevelData {
    FORGE_RECORD_TYPE(LevelData)
public:
    bool m_Active = false;
    int32_t m_Order = 0;
    std::shared_ptr<const Sprite> m_Icon;
    // The plate template (its root carries the MetalObject), one copy per pour.
    Ref<GameObject> m_Object;
    int32_t m_PouringCount = 0;
    int32_t m_BorderPrecision = 0;
    float m_BorderHeight = 0.0f;
    Ref<GameObject> m_Mould;
    float m_MouldYOffset = 0.0f;
    std::vector<std::shared_ptr<PassiveObjectData>> m_PassiveObjects;
    Vector3 m_PassivePosOffset{0.0f};
    float m_PassiveRotation = 0.0f;
    bool m_HasForging = false;
    std::vector<std::shared_ptr<ToolData>> m_Tools;
    std::shared_ptr<Mesh> m_PerfectMesh;
    Vector3 m_TransitionPosOffset{0.0f};
    float m_TransitionRotation = 0.0f;
    bool m_HasCutting = false;
    float m_CuttingSpeed = 0.0f;
    std::vector<Ref<GameObject>> m_CuttingHoles; // hole templates (a CuttingHole each), in cutting order
    bool m_HasBordering = false;
    float m_BorderingSpeed = 0.0f;
    bool m_HasSoaking = false;
    Vector3 m_SoakingObjPos{0.0f};
    Vector3 m_SoakingObjRotation{0.0f};
    float m_SoakingDepth = 0.0f;
    Vector3 m_EndObjPos{0.0f};
    Vector3 m_EndObjRotation{0.0f};
    Vector3 m_CameraPos{0.0f};
    Vector3 m_CameraRot{0.0f};
    bool m_HasKeyEnd = false;
    Ref<GameObject> m_KeyMould;
    bool m_HasSwordEnd = false;
    bool m_HasShieldEnd = false;
    Vector3 m_ValidationPosOffset{0.0f};
    float m_ValidationRotation = 0.0f;

    // The ranges the game relies on, checked when the file is read: a value out of range is a
    // data error naming the file and the field. Runs the checks the game's folders added.
    void CheckLoaded(const LoadContext& _Context) const;
};

} // namespace Game
