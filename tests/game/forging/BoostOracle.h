#pragma once
// Boost.Geometry as the reference for the differences of two outlines and the forging error
// measure built on them. Only the tests include it.

#include "platform/math/MathTypes.h"

// Boost 1.74 rounds the points where outlines cross to a grid of its own unless told not to; the
// rounding can join pieces that touch at a point through a neck a few units in the last place wide.
#define BOOST_GEOMETRY_NO_ROBUSTNESS
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace BoostOracle {

namespace bg = boost::geometry;
using Point = bg::model::d2::point_xy<double>;
using Polygon = bg::model::polygon<Point>;  // clockwise, closed
using MultiPolygon = bg::model::multi_polygon<Polygon>;

inline Polygon ToBoost(const std::vector<Engine::Vector2>& _Outline)
{
    Polygon polygon;
    for (const Engine::Vector2& p : _Outline) bg::append(polygon.outer(), Point(p.x, p.y));
    if (!_Outline.empty()) bg::append(polygon.outer(), Point(_Outline[0].x, _Outline[0].y));
    return polygon;
}

// A simple outline Boost accepts (either winding).
inline bool IsSimple(const std::vector<Engine::Vector2>& _Outline)
{
    if (_Outline.size() < 3) return false;
    Polygon polygon = ToBoost(_Outline);
    bg::correct(polygon);
    return bg::is_valid(polygon);
}

inline MultiPolygon Difference(const std::vector<Engine::Vector2>& _A, const std::vector<Engine::Vector2>& _B)
{
    Polygon a = ToBoost(_A);
    Polygon b = ToBoost(_B);
    bg::correct(a);
    bg::correct(b);
    MultiPolygon out;
    bg::difference(a, b, out);
    return out;
}

inline double Area(const MultiPolygon& _Pieces) { return bg::area(_Pieces); }

// Boost may hand a difference's pieces that touch at one point back as one outline that passes
// through that point twice (and says the result is valid). The measure counts the connected parts
// as pieces, so the outlines are split at such points: a loop that winds like the outline is a
// piece of its own, one that winds the other way is a hole in the piece round it.
inline std::vector<double> PieceAreas(const Polygon& _Polygon)
{
    std::vector<Point> points(_Polygon.outer().begin(), _Polygon.outer().end() - 1);
    // First make every point where the outline touches one of its own edges a vertex of that edge.
    for (size_t v = 0; v < points.size(); ++v) {
        for (size_t e = 0; e < points.size(); ++e) {
            const size_t next = (e + 1) % points.size();
            if (e == v || next == v) continue;
            const Point& a = points[e];
            const Point& b = points[next];
            const Point& p = points[v];
            const double abx = b.x() - a.x(), aby = b.y() - a.y(), apx = p.x() - a.x(), apy = p.y() - a.y();
            const double cross = abx * apy - aby * apx;
            const double along = abx * apx + aby * apy;
            const double length2 = abx * abx + aby * aby;
            if (std::abs(cross) <= 1e-12 * length2 && along > 1e-12 * length2 && along < (1.0 - 1e-12) * length2) {
                points.insert(points.begin() + static_cast<std::ptrdiff_t>(next), p);
                if (next <= v) ++v;
                e = 0;
            }
        }
    }
    // Then cut off a loop wherever a point comes round again.
    using Ring = std::vector<Point>;
    std::vector<Ring> loops;
    Ring stack;
    for (size_t i = 0; i <= points.size(); ++i) {
        const Point& p = points[i % points.size()];
        const auto again = std::find_if(stack.begin(), stack.end(), [&](const Point& _Q) { return _Q.x() == p.x() && _Q.y() == p.y(); });
        if (again != stack.end()) {
            loops.emplace_back(again, stack.end());
            stack.erase(again, stack.end());
        }
        stack.push_back(p);
    }
    const auto signedArea = [](const Ring& _Ring) {
        double twice = 0.0;
        for (size_t i = 0; i < _Ring.size(); ++i) {
            const Point& a = _Ring[i];
            const Point& b = _Ring[(i + 1) % _Ring.size()];
            twice += a.x() * b.y() - b.x() * a.y();
        }
        return twice * 0.5;  // negative for clockwise
    };
    const double outerSign = bg::area(_Polygon) >= 0 ? -1.0 : 1.0;
    std::vector<double> pieces;
    std::vector<Ring> pieceLoops;
    std::vector<std::pair<Ring, double>> holes;
    for (const Ring& loop : loops) {
        const double area = signedArea(loop) * outerSign;
        if (area > 0) {
            pieces.push_back(area);
            pieceLoops.push_back(loop);
        } else if (area < 0) {
            holes.emplace_back(loop, area);
        }
    }
    for (const auto& inner : _Polygon.inners()) {
        holes.emplace_back(Ring(inner.begin(), inner.end() - 1), -std::abs(bg::area(inner)));
    }
    for (const auto& [hole, area] : holes) {
        // The hole belongs to the smallest piece whose outline holds all of its points (they may
        // touch that outline).
        size_t best = pieces.size();
        for (size_t k = 0; k < pieceLoops.size(); ++k) {
            Polygon piece;
            for (const Point& p : pieceLoops[k]) bg::append(piece.outer(), p);
            bg::append(piece.outer(), pieceLoops[k][0]);
            bg::correct(piece);
            const bool holds = std::all_of(hole.begin(), hole.end(), [&](const Point& _P) { return bg::covered_by(_P, piece); });
            if (holds && (best == pieces.size() || pieces[k] < pieces[best])) best = k;
        }
        if (best < pieces.size()) pieces[best] += area;
    }
    return pieces;
}

// The error measure's sum: pieces above _MinPieceArea, from both differences. _Ambiguous is set
// when a piece lies so near the limit that rounding may decide whether it counts.
inline double ErrorArea(const std::vector<Engine::Vector2>& _Target, const std::vector<Engine::Vector2>& _ShiftedCurrent,
                        double _MinPieceArea, bool& _Ambiguous)
{
    double sum = 0.0;
    _Ambiguous = false;
    for (const MultiPolygon& pieces : {Difference(_Target, _ShiftedCurrent), Difference(_ShiftedCurrent, _Target)}) {
        for (const Polygon& polygon : pieces) {
            for (const double area : PieceAreas(polygon)) {
                if (std::abs(area - _MinPieceArea) < 1e-6) _Ambiguous = true;
                if (area > _MinPieceArea) sum += area;
            }
        }
    }
    return sum;
}

} // namespace BoostOracle
