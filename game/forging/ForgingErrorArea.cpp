/*
 * Measures forging error by cutting the target and the current outline against each other and
 * adding up the areas left over on both sides.
 */
#include "game/forging/ForgingErrorArea.h"

#include "game/polygon/PolygonDifferences.h"

namespace Game {

float ForgingErrorArea::Measure(const std::vector<Vector2>& _Target, const std::vector<Vector2>& _Current)
{
    std::vector<Vector2> current = _Current;
    if (!current.empty()) {
        // Done on a copy, so the caller's outline stays as it is; an empty outline has no point to
        // shift.
        current[0] += Vector2(c_FirstPointShift, c_FirstPointShift);
    }
    const GreinerHormann::PolygonDifferences differences = GreinerHormann::PolygonDifferences::Find(_Target, current);
    double area = 0.0;
    for (const auto* pieces : {&differences.polyOutsideClip, &differences.clipOutsidePoly}) {
        for (const GreinerHormann::DifferencePiece& piece : *pieces) {
            if (piece.outline.size() > 2 && piece.area > c_MinPieceArea) {
                area += piece.area;
            }
        }
    }
    return static_cast<float>(area);
}

} // namespace Game
