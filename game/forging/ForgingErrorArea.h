#pragma once

#include "game/core/EngineNames.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace Game {

// How far a forged plate is from its target: the area between the two outlines.
class ForgingErrorArea {
public:
    // Pieces of the two differences at or below this area are not counted.
    static constexpr float c_MinPieceArea = 0.1f;
    // The forged outline's first point is moved by this much before measuring.
    static constexpr float c_FirstPointShift = 0.1f;

    // _Target and _Current are closed clockwise outlines of (x, z) points. The area of the parts
    // of the target outside the current outline plus the parts of the current outline outside the
    // target, counting only pieces of more than 2 points and more than c_MinPieceArea.
    static float Measure(const std::vector<Vector2>& _Target, const std::vector<Vector2>& _Current);
};

} // namespace Game
