/*
 * Cuts the region between two polylines at their crossings and adds up the areas of the pieces.
 * Parse fills the two shapes from text, GetArea finds the crossings, builds m_Shapes from them and
 * sums it, and Format writes points for the log. GetArea clears the pieces of an earlier run
 * first.
 */
#include "game/forging/HitTest.h"

#include "game/forging/MathsExtension.h"
#include "platform/core/Errors.h"
#include "platform/log/Log.h"

#include <cstdio>
#include <sstream>

namespace Game {

namespace {

// Crossings come out in the order of A's segments, and within one segment in the order of B's.
// GetArea joins neighbours in this list, so the order decides the pieces. A shape with fewer than
// two points has no segments and gives none.
std::vector<HitTest::ShapeIntersection> FindIntersections(const std::vector<Vector2>& _A, const std::vector<Vector2>& _B)
{
    std::vector<HitTest::ShapeIntersection> intersections;
    for (int i = 0; i + 1 < static_cast<int>(_A.size()); ++i) {
        for (int k = 0; k + 1 < static_cast<int>(_B.size()); ++k) {
            Vector2 point(0.0f);
            if (!MathsExtension::SegmentIntersects(_A[static_cast<size_t>(i)], _A[static_cast<size_t>(i + 1)],
                                                   _B[static_cast<size_t>(k)], _B[static_cast<size_t>(k + 1)], point)) {
                continue;
            }
            intersections.push_back({i, i + 1, k, k + 1, point});
            Log::Error("Add intersection " + std::to_string(i) + " -> " + std::to_string(i + 1) + ", " + std::to_string(k) +
                       " -> " + std::to_string(k + 1) + " POS " + HitTest::Format(point));
        }
    }
    return intersections;
}

// A[_From .. _To] forwards, both included; nothing when _From > _To.
void AppendForwards(const std::vector<Vector2>& _Line, int _From, int _To, std::vector<Vector2>& _Piece)
{
    for (int i = _From; i <= _To; ++i) {
        _Piece.push_back(_Line[static_cast<size_t>(i)]);
    }
}

// B[_From down to _To], both included; nothing when _From < _To.
void AppendBackwards(const std::vector<Vector2>& _Line, int _From, int _To, std::vector<Vector2>& _Piece)
{
    for (int i = _From; i >= _To; --i) {
        _Piece.push_back(_Line[static_cast<size_t>(i)]);
    }
}

} // namespace

float HitTest::GetArea()
{
    const std::vector<ShapeIntersection> crossings = FindIntersections(m_ShapeA, m_ShapeB);

    // Piece m runs from the previous crossing (or the common start) along A to crossing m and
    // back along B; the last piece from the last crossing to the common end.
    m_Shapes.clear();
    // Take A as (0, 0), (1, 1), (3, -1), (4, 0) and B as (0, 0), (4, 0). They meet at x = 0, 2 and
    // 4, which makes four pieces: a flat one at each end and two triangles of area 1, so the total
    // is 2.
    for (size_t m = 0; m < crossings.size(); ++m) {
        std::vector<Vector2>& piece = m_Shapes.emplace_back();
        const ShapeIntersection* previous = m > 0 ? &crossings[m - 1] : nullptr;
        if (previous != nullptr) {
            piece.push_back(previous->m_IntersPos);
        }
        AppendForwards(m_ShapeA, previous != nullptr ? previous->m_FromNextIndex : 0, crossings[m].m_FromPrevIndex, piece);
        piece.push_back(crossings[m].m_IntersPos);
        // When both crossings lie on the same segment of B, the start index is below the end index
        // and no vertex of B is added.
        AppendBackwards(m_ShapeB, crossings[m].m_ToPrevIndex, previous != nullptr ? previous->m_ToNextIndex : 0, piece);
    }
    // There is one more piece than there are crossings; without a crossing it is the whole region
    // between A and B.
    std::vector<Vector2>& last = m_Shapes.emplace_back();
    const ShapeIntersection* lastCrossing = crossings.empty() ? nullptr : &crossings.back();
    if (lastCrossing != nullptr) {
        last.push_back(lastCrossing->m_IntersPos);
    }
    AppendForwards(m_ShapeA, lastCrossing != nullptr ? lastCrossing->m_FromNextIndex : 0, static_cast<int>(m_ShapeA.size()) - 1, last);
    AppendBackwards(m_ShapeB, static_cast<int>(m_ShapeB.size()) - 1, lastCrossing != nullptr ? lastCrossing->m_ToNextIndex : 0, last);

    float area = 0.0f;
    for (const std::vector<Vector2>& piece : m_Shapes) {
        // Piece areas are not signed, so those on either side of B add up instead of cancelling
        // out.
        area += MathsExtension::GetPolygonArea(piece);
    }
    return area;
}

HitTest HitTest::Parse(const std::string& _Text, const std::string& _FileName)
{
    HitTest test;
    std::istringstream in(_Text);
    std::string raw;
    for (int lineNumber = 1; std::getline(in, raw); ++lineNumber) {
        // Without a '#', find gives npos; the min turns that into the line's length, and nothing
        // is erased.
        raw.erase(std::min(raw.find('#'), raw.size()));
        std::istringstream words(raw);
        std::string which;
        if (!(words >> which)) {
            continue;
        }
        float x = 0.0f, y = 0.0f;
        std::string rest;
        // The last test refuses extra words: "A 1 2 3" fails, while "A 1 2 # 3" has lost its
        // comment by now and passes.
        if ((which != "A" && which != "B") || !(words >> x >> y) || (words >> rest)) {
            throw EngineError(_FileName + ":" + std::to_string(lineNumber) + ": expected 'A X Y' or 'B X Y', got '" + raw + "'");
        }
        (which == "A" ? test.m_ShapeA : test.m_ShapeB).emplace_back(x, y);
    }
    return test;
}

std::string HitTest::Format(Vector2 _Point)
{
    char text[64];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f)", static_cast<double>(_Point.x), static_cast<double>(_Point.y));
    return text;
}

} // namespace Game
