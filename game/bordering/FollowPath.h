#pragma once
// FollowPath: moves its object forwards round a closed loop of points at m_Speed units per
// second, starting at a random place on the loop.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace Game {

class FollowPath : public Component {
    FORGE_OBJECT_TYPE(FollowPath, Component)
public:
    std::vector<Vector3> m_Points; // the loop, world positions
    float m_Speed = 0.0f;
    float m_CurrentDistance = 0.0f; // along the segment from m_CurrentIndex
    int32_t m_CurrentIndex = 0;

    void Awake() override;
    void Update() override;

    // The loop's length, the closing segment included.
    float GetLength() const;
    // Puts the place _Distance units along the loop from point 0 (without moving the object).
    void InitWithDistance(float _Distance);
    // Moves the object _DistanceOffset units further along. A loop without length (or without
    // points) holds it still.
    void MoveAlongPath(float _DistanceOffset);
};

} // namespace Game
