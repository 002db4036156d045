#include "game/forging/ForgingErrorArea.h"

#include "game/cutting/GreinerHormannAlgorithm.h"
#include "game/forging/MathsExtension.h"

namespace Game {

float ForgingErrorArea::Measure(const std::vector<Vector2>& _Target, const std::vector<Vector2>& _Current)
{
    using GreinerHormann::BooleanOperation;
    using GreinerHormann::GreinerHormannAlgorithm;

    std::vector<Vector2> current = _Current;
    if (!current.empty()) {
        current[0] += Vector2(c_FirstPointShift, c_FirstPointShift);
    }
    std::vector<std::vector<Vector2>> pieces = GreinerHormannAlgorithm::ClipPolygons(_Target, current, BooleanOperation::Difference);
    for (std::vector<Vector2>& piece : GreinerHormannAlgorithm::ClipPolygons(current, _Target, BooleanOperation::Difference)) {
        pieces.push_back(std::move(piece));
    }
    float area = 0.0f;
    for (const std::vector<Vector2>& piece : pieces) {
        if (piece.size() > 2) {
            const float pieceArea = MathsExtension::GetPolygonArea(piece);
            if (pieceArea > c_MinPieceArea) area += pieceArea;
        }
    }
    return area;
}

} // namespace Game
