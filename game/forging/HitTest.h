#pragma once

#include "game/core/EngineNames.h"
#include "platform/math/MathTypes.h"

#include <string>
#include <vector>

namespace Game {

// Development aid: the area enclosed between two open polylines that start together, cross each
// other several times and end together (say a forged edge and its target), measured by cutting
// the region into the pieces between consecutive crossings. No game phase uses it (the score's
// area comes from polygon clipping); the forge_hittest tool runs it on polylines from a file.
class HitTest {
public:
    // One crossing of segment A[m_FromPrevIndex]-A[m_FromNextIndex] with B[m_ToPrevIndex]-B[m_ToNextIndex].
    struct ShapeIntersection {
        int m_FromPrevIndex;
        int m_FromNextIndex;
        int m_ToPrevIndex;
        int m_ToNextIndex;
        Vector2 m_IntersPos;
    };

    std::vector<Vector2> m_ShapeA;               // vertices of polyline A, in order
    std::vector<Vector2> m_ShapeB;               // vertices of polyline B, in order
    std::vector<std::vector<Vector2>> m_Shapes;  // the pieces built by the last GetArea

    // The sum of the pieces' areas. Fills m_Shapes and writes one error line per crossing found
    // ("Add intersection i -> i+1, k -> k+1 POS (x, y)"). A crossing exactly at a vertex shared
    // by two consecutive segments is found twice, as both segments include their ends.
    float GetArea();

    // Reads polylines from lines "A x y" and "B x y" (a point of A or of B, in order); '#' starts a
    // comment. A malformed line is an EngineError "FILE:LINE: what is wrong".
    static HitTest Parse(const std::string& _Text, const std::string& _FileName);

    // "(x, y)" with two decimals, as the log lines show points.
    static std::string Format(Vector2 _Point);
};

} // namespace Game
