#pragma once
// PassiveObjectData: a decorative object that moves in during the passive phase. Positions and
// rotations are local to the object container.

#include "game/core/EngineNames.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace Engine {
class GameObject;
} // namespace Engine

namespace Game {

class PassiveObjectData {
    FORGE_RECORD_TYPE(PassiveObjectData)
public:
    Vector3 m_From{0.0f};
    Vector3 m_To{0.0f};
    Vector3 m_FromRot{0.0f}; // Euler angles
    Vector3 m_ToRot{0.0f};   // Euler angles
    float m_Duration = 0.0f;
    AnimationCurve m_Curve;
    std::vector<Ref<GameObject>> m_Models; // one is picked at random each time
};

} // namespace Game
