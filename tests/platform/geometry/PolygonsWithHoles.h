#pragma once
// Random simple polygons with and without holes, of the kinds that are hard to triangulate:
// thin notches, collinear runs and repeated points on a grid, holes touching the outline or each
// other. Boost.Geometry checks that each one is a valid polygon.

#include "platform/math/MathTypes.h"
#include "tests/support/PolygonFixtures.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace PolygonsWithHoles {

using Engine::Vector2;
using Ring = std::vector<Vector2>;

enum class Kind { STAR, WAVY, COMB, HOLES, GRID, TOUCHING, REPEATS, COUNT };

inline const char* KindName(Kind _Kind)
{
    static const char* const names[] = {"star", "wavy", "comb", "holes", "grid", "touching", "repeats"};
    return names[static_cast<int>(_Kind)];
}

struct Shape {
    Ring outline;
    std::vector<Ring> holes;

    size_t PointCount() const
    {
        size_t count = outline.size();
        for (const Ring& hole : holes) count += hole.size();
        return count;
    }
};

using PolygonFixtures::SignedArea;

// The area inside the outline and outside every hole.
inline double Area(const Shape& _Shape)
{
    double area = std::abs(SignedArea(_Shape.outline));
    for (const Ring& hole : _Shape.holes) area -= std::abs(SignedArea(hole));
    return area;
}

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint>;

inline bool IsValid(const Shape& _Shape)
{
    if (_Shape.outline.size() < 3) return false;
    BoostPolygon polygon;
    for (const Vector2& p : _Shape.outline) bg::append(polygon.outer(), BoostPoint(p.x, p.y));
    bg::append(polygon.outer(), BoostPoint(_Shape.outline[0].x, _Shape.outline[0].y));
    polygon.inners().resize(_Shape.holes.size());
    for (size_t k = 0; k < _Shape.holes.size(); ++k) {
        for (const Vector2& p : _Shape.holes[k]) bg::append(polygon.inners()[k], BoostPoint(p.x, p.y));
        if (!_Shape.holes[k].empty()) bg::append(polygon.inners()[k], BoostPoint(_Shape.holes[k][0].x, _Shape.holes[k][0].y));
    }
    bg::correct(polygon);
    if (!bg::is_valid(polygon)) return false;
    // Boost judges a hole by one of its points; one that touches the outline there passes even
    // when the rest lies outside. So every point of a hole and the middle of each of its edges
    // must lie on or inside the outline, and inside no other hole.
    BoostPolygon outline;
    outline.outer() = polygon.outer();
    std::vector<BoostPolygon> holes(polygon.inners().size());
    for (size_t k = 0; k < holes.size(); ++k) {
        holes[k].outer().assign(polygon.inners()[k].begin(), polygon.inners()[k].end());
        bg::correct(holes[k]);
    }
    for (size_t k = 0; k < holes.size(); ++k) {
        const auto& ring = holes[k].outer();
        for (size_t i = 0; i + 1 < ring.size(); ++i) {
            const BoostPoint middle((ring[i].x() + ring[i + 1].x()) / 2, (ring[i].y() + ring[i + 1].y()) / 2);
            for (const BoostPoint& p : {ring[i], middle}) {
                if (!bg::covered_by(p, outline)) return false;
                for (size_t other = 0; other < holes.size(); ++other) {
                    if (other != k && bg::within(p, holes[other])) return false;
                }
            }
        }
    }
    return true;
}

inline float Uniform(std::mt19937& _Random, float _Min, float _Max) { return std::uniform_real_distribution<float>(_Min, _Max)(_Random); }
inline int UniformInt(std::mt19937& _Random, int _Min, int _Max) { return std::uniform_int_distribution<int>(_Min, _Max)(_Random); }

// 10 to 2000 points, most of them few.
inline int PointCount(std::mt19937& _Random) { return static_cast<int>(std::exp(Uniform(_Random, std::log(10.0f), std::log(2000.0f)))); }

// A random star round _Centre (simple), clockwise or not as asked.
inline Ring Star(std::mt19937& _Random, Vector2 _Centre, int _Count, float _MinRadius, float _MaxRadius, bool _Clockwise)
{
    Ring ring = PolygonFixtures::RandomStar(_Random, _Centre, _Count, _MinRadius, _MaxRadius);
    if (!_Clockwise) std::reverse(ring.begin(), ring.end());
    return ring;
}

inline Ring Wavy(std::mt19937& _Random, int _Count)
{
    const float waves = static_cast<float>(UniformInt(_Random, 2, 12));
    const float depth = Uniform(_Random, 0.02f, 0.3f);
    Ring ring;
    for (int k = 0; k < _Count; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(_Count);
        const float r = 3.0f * (1.0f + depth * std::sin(waves * a)) * (1.0f + 0.2f * std::cos(2.0f * a));
        ring.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return ring;
}

// A bar with teeth: every ear between two teeth is long and thin.
inline Ring Comb(std::mt19937& _Random, int _Count)
{
    const int teeth = std::max(2, _Count / 4);
    const float width = Uniform(_Random, 0.05f, 1.0f);
    const float length = Uniform(_Random, 1.0f, 20.0f);
    Ring ring{{0, 0}};
    for (int t = 0; t < teeth; ++t) {
        const float x = static_cast<float>(t) * 2.0f * width;
        const float tip = length * Uniform(_Random, 0.5f, 1.0f);
        ring.emplace_back(x, tip);
        ring.emplace_back(x + width, tip);
        ring.emplace_back(x + width, 0.5f);
        ring.emplace_back(x + 2.0f * width, 0.5f);
    }
    ring.back().y = 0.0f;
    return ring;
}

inline Ring Snapped(const Ring& _Ring, float _Step)
{
    Ring result;
    for (const Vector2& p : _Ring) result.emplace_back(std::round(p.x / _Step) * _Step, std::round(p.y / _Step) * _Step);
    return result;
}

// Adds up to _Count small star holes where they fit.
inline void AddHoles(std::mt19937& _Random, Shape& _Shape, int _Count, float _Grid)
{
    float minX = _Shape.outline[0].x, maxX = minX, minY = _Shape.outline[0].y, maxY = minY;
    for (const Vector2& p : _Shape.outline) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const float size = std::min(maxX - minX, maxY - minY);
    for (int tries = 0; tries < 4 * _Count && static_cast<int>(_Shape.holes.size()) < _Count; ++tries) {
        const Vector2 centre(Uniform(_Random, minX, maxX), Uniform(_Random, minY, maxY));
        const float radius = size * Uniform(_Random, 0.03f, 0.15f);
        Ring hole = Star(_Random, centre, UniformInt(_Random, 3, 40), radius * 0.4f, radius, UniformInt(_Random, 0, 1) == 0);
        if (_Grid > 0.0f) hole = Snapped(hole, _Grid);
        _Shape.holes.push_back(hole);
        if (!IsValid(_Shape)) _Shape.holes.pop_back();
    }
}

// A small triangle hole with a corner at _Corner, reaching into the side _Inward points to.
inline Ring CornerHole(std::mt19937& _Random, Vector2 _Corner, Vector2 _Inward, float _Size)
{
    const float spread = Uniform(_Random, 0.1f, 1.2f);
    const float turn = std::atan2(_Inward.y, _Inward.x);
    const float a = turn - spread * 0.5f;
    const float b = turn + spread * 0.5f;
    return {_Corner, _Corner + _Size * Vector2(std::cos(a), std::sin(a)), _Corner + _Size * Vector2(std::cos(b), std::sin(b))};
}

inline Shape Make(Kind _Kind, std::mt19937& _Random)
{
    const int count = PointCount(_Random);
    const bool clockwise = UniformInt(_Random, 0, 1) == 0;
    Shape shape;
    switch (_Kind) {
    case Kind::STAR:
        shape.outline = Star(_Random, {0, 0}, count, 1.0f, 3.0f, clockwise);
        break;
    case Kind::WAVY:
        shape.outline = Wavy(_Random, count);
        break;
    case Kind::COMB:
        shape.outline = Comb(_Random, count);
        break;
    case Kind::HOLES:
        shape.outline = UniformInt(_Random, 0, 1) == 0 ? Wavy(_Random, std::max(10, count / 2)) : Star(_Random, {0, 0}, std::max(10, count / 2), 2.0f, 3.0f, clockwise);
        AddHoles(_Random, shape, UniformInt(_Random, 1, 8), 0.0f);
        break;
    case Kind::GRID: {
        // A grid step near the spacing of the points, so that many fall in line or on one place.
        // A power of two: every point is exact, so lying in line or touching is exact too.
        const int bits = std::clamp(static_cast<int>(std::round(std::log2(static_cast<float>(count) / 6.0f))) + UniformInt(_Random, -1, 1), 1, 10);
        const float step = std::ldexp(1.0f, -bits);
        shape.outline = Snapped(Star(_Random, {0, 0}, count, 1.0f, 3.0f, clockwise), step);
        if (UniformInt(_Random, 0, 1) == 0) AddHoles(_Random, shape, UniformInt(_Random, 1, 5), std::max(step, 1.0f / 64.0f));
        break;
    }
    case Kind::TOUCHING: {
        shape.outline = Star(_Random, {0, 0}, std::max(10, count), 1.5f, 3.0f, clockwise);
        // Holes with a corner on an outline corner, then holes with a corner on a hole's.
        for (int k = UniformInt(_Random, 1, 4); k > 0; --k) {
            const Vector2 corner = shape.outline[static_cast<size_t>(UniformInt(_Random, 0, static_cast<int>(shape.outline.size()) - 1))];
            shape.holes.push_back(CornerHole(_Random, corner, -corner, Uniform(_Random, 0.2f, 1.0f)));
            if (!IsValid(shape)) shape.holes.pop_back();
        }
        for (int k = UniformInt(_Random, 0, 3); k > 0 && !shape.holes.empty(); --k) {
            const Ring& other = shape.holes[static_cast<size_t>(UniformInt(_Random, 0, static_cast<int>(shape.holes.size()) - 1))];
            const Vector2 corner = other[static_cast<size_t>(UniformInt(_Random, 1, 2))];
            const Vector2 away = corner - (other[0] + other[1] + other[2]) / 3.0f;
            shape.holes.push_back(CornerHole(_Random, corner, away, Uniform(_Random, 0.1f, 0.5f)));
            if (!IsValid(shape)) shape.holes.pop_back();
        }
        break;
    }
    case Kind::REPEATS: {
        // Repeated points and points in the middle of edges, outline and holes alike.
        shape.outline = Star(_Random, {0, 0}, std::max(10, count / 2), 1.5f, 3.0f, clockwise);
        AddHoles(_Random, shape, UniformInt(_Random, 0, 3), 0.0f);
        const auto thicken = [&](Ring& _Ring) {
            Ring result;
            for (size_t i = 0; i < _Ring.size(); ++i) {
                result.push_back(_Ring[i]);
                const int what = UniformInt(_Random, 0, 5);
                if (what == 0) result.push_back(_Ring[i]);
                if (what == 1) result.push_back((_Ring[i] + _Ring[(i + 1) % _Ring.size()]) * 0.5f);
            }
            _Ring = result;
        };
        thicken(shape.outline);
        for (Ring& hole : shape.holes) thicken(hole);
        break;
    }
    case Kind::COUNT:
        break;
    }
    return shape;
}

} // namespace PolygonsWithHoles
