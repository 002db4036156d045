#pragma once
// Random pairs of clockwise outlines (a target and a forged one) of the kinds that make the
// differences between them hard: shared vertices and edges, points on edges, slivers, one inside
// the other, outlines apart, and the pairs forging makes.

#include "tests/support/PolygonFixtures.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace OutlinePairs {

using Engine::Vector2;
using PolygonFixtures::Polygon;

enum class Kind { SHARED_VERTEX, SHARED_EDGE, COLLINEAR, SLIVER, INSIDE, DISJOINT, FORGE_LIKE, PARTIAL_EDIT, COUNT };

inline const char* KindName(Kind _Kind)
{
    static const char* const names[] = {"shared vertex", "shared edge", "collinear", "sliver", "inside", "disjoint", "forge-like", "partial edit"};
    return names[static_cast<int>(_Kind)];
}

struct Pair {
    Polygon target;
    Polygon current;
};

inline float Uniform(std::mt19937& _Random, float _Min, float _Max) { return std::uniform_real_distribution<float>(_Min, _Max)(_Random); }
inline int UniformInt(std::mt19937& _Random, int _Min, int _Max) { return std::uniform_int_distribution<int>(_Min, _Max)(_Random); }

// Clockwise angle of _P seen from _Centre, in [0, 2 pi): the order RandomStar lays its points in.
inline float ClockwiseAngle(Vector2 _Centre, Vector2 _P)
{
    const float a = -std::atan2(_P.y - _Centre.y, _P.x - _Centre.x);
    return a < 0.0f ? a + 6.2831853f : a;
}

// Puts _Points into the star _Star round _Centre in angle order, dropping the star's own points
// that fall inside the arc the new ones span, so that the new ones follow each other.
inline Polygon InsertByAngle(const Polygon& _Star, Vector2 _Centre, const std::vector<Vector2>& _Points)
{
    struct Item {
        float angle;
        Vector2 point;
    };
    std::vector<float> angles;
    for (const Vector2& p : _Points) angles.push_back(ClockwiseAngle(_Centre, p));
    std::sort(angles.begin(), angles.end());
    // The arc is the turn less its widest gap between the new points.
    float lo = angles.front();
    float hi = angles.back();
    float widest = angles.front() + 6.2831853f - angles.back();
    for (size_t i = 1; i < angles.size(); ++i) {
        if (angles[i] - angles[i - 1] > widest) {
            widest = angles[i] - angles[i - 1];
            lo = angles[i];
            hi = angles[i - 1];
        }
    }
    const bool wraps = hi < lo;
    const auto inArc = [&](float _A) { return wraps ? (_A >= lo || _A <= hi) : (_A >= lo && _A <= hi); };
    std::vector<Item> items;
    for (const Vector2& p : _Star) {
        const float a = ClockwiseAngle(_Centre, p);
        if (_Points.size() < 2 || !inArc(a)) items.push_back({a, p});
    }
    for (const Vector2& p : _Points) items.push_back({ClockwiseAngle(_Centre, p), p});
    std::stable_sort(items.begin(), items.end(), [](const Item& _A, const Item& _B) { return _A.angle < _B.angle; });
    Polygon result;
    for (const Item& item : items) result.push_back(item.point);
    return result;
}

inline Polygon Snapped(const Polygon& _Polygon, float _Step)
{
    Polygon result;
    for (const Vector2& p : _Polygon) {
        const Vector2 q(std::round(p.x / _Step) * _Step, std::round(p.y / _Step) * _Step);
        if (result.empty() || result.back() != q) result.push_back(q);
    }
    while (result.size() > 1 && result.back() == result.front()) result.pop_back();
    return result;
}

// A shield-like outline, clockwise: the kind of target forging aims at.
inline Polygon Shield(std::mt19937& _Random, int _Count)
{
    const float wide = Uniform(_Random, 0.15f, 0.35f);
    const float tip = Uniform(_Random, 0.0f, 0.15f);
    Polygon outline;
    for (int i = 0; i < _Count; ++i) {
        const float a = -6.2831853f * static_cast<float>(i) / static_cast<float>(_Count);
        const float r = 1.5f + wide * std::cos(2.0f * a) + tip * std::cos(3.0f * a);
        outline.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return outline;
}

// Pushes the outline's points inside a few windows along their direction from the centre, by
// smooth bumps and dents; points outside the windows stay exactly where they were.
inline Polygon Forged(std::mt19937& _Random, const Polygon& _Outline, int _Windows, float _Depth)
{
    Polygon result = _Outline;
    const int count = static_cast<int>(_Outline.size());
    for (int w = 0; w < _Windows; ++w) {
        const int start = UniformInt(_Random, 0, count - 1);
        const int length = UniformInt(_Random, 2, std::max(2, count / 6));
        const float depth = Uniform(_Random, -_Depth, _Depth);
        for (int k = 1; k < length; ++k) {
            Vector2& p = result[static_cast<size_t>((start + k) % count)];
            const float bump = std::sin(3.14159265f * static_cast<float>(k) / static_cast<float>(length));
            const float r = std::sqrt(p.x * p.x + p.y * p.y);
            if (r > 1e-3f) p *= std::max(0.2f, 1.0f + depth * bump / r);
        }
    }
    return result;
}

inline Pair Make(Kind _Kind, std::mt19937& _Random)
{
    using PolygonFixtures::RandomStar;
    const int count = UniformInt(_Random, 5, 60);
    const Vector2 centre(Uniform(_Random, -1.5f, 1.5f), Uniform(_Random, -1.5f, 1.5f));
    switch (_Kind) {
    case Kind::SHARED_VERTEX: {
        const Polygon a = RandomStar(_Random, {0, 0}, count, 1.0f, 3.0f);
        const Polygon b = RandomStar(_Random, centre, UniformInt(_Random, 3, 40) + 2, 0.5f, 2.5f);
        std::vector<Vector2> shared{a[static_cast<size_t>(UniformInt(_Random, 0, count - 1))]};
        return {a, InsertByAngle(b, centre, shared)};
    }
    case Kind::SHARED_EDGE: {
        const Polygon a = RandomStar(_Random, {0, 0}, count, 1.0f, 3.0f);
        const Polygon b = RandomStar(_Random, centre, UniformInt(_Random, 3, 40) + 2, 0.5f, 2.5f);
        const int m = UniformInt(_Random, 0, count - 1);
        const int run = UniformInt(_Random, 2, 4);
        std::vector<Vector2> shared;
        for (int k = 0; k < run; ++k) shared.push_back(a[static_cast<size_t>((m + k) % count)]);
        // The centre's side of the shared run decides whether the two run along it the same way.
        Polygon current = InsertByAngle(b, centre, shared);
        return UniformInt(_Random, 0, 1) == 0 ? Pair{a, current} : Pair{current, a};
    }
    case Kind::COLLINEAR: {
        // On a coarse grid both outlines run along each other and meet exactly at points on edges.
        const float step = UniformInt(_Random, 0, 1) == 0 ? 0.25f : 0.5f;
        const Polygon a = Snapped(RandomStar(_Random, {0, 0}, count, 1.0f, 3.0f), step);
        const Polygon b = Snapped(RandomStar(_Random, Snapped({centre}, step)[0], UniformInt(_Random, 5, 40), 0.5f, 2.5f), step);
        return {a, b};
    }
    case Kind::SLIVER: {
        // The forged outline a hair off the target: many crossings and thin pieces.
        const Polygon a = RandomStar(_Random, {0, 0}, count, 1.0f, 3.0f);
        Polygon b = a;
        const float hair = std::pow(10.0f, Uniform(_Random, -5.0f, -2.0f));
        for (Vector2& p : b) {
            if (UniformInt(_Random, 0, 2) != 0) p += Vector2(Uniform(_Random, -hair, hair), Uniform(_Random, -hair, hair));
        }
        return {a, b};
    }
    case Kind::INSIDE: {
        // A smaller copy inside, sometimes touching at one corner; either one may be the target.
        const Polygon a = RandomStar(_Random, {0, 0}, count, 1.0f, 3.0f);
        Polygon b = a;
        const float shrink = Uniform(_Random, 0.3f, 0.95f);
        for (Vector2& p : b) p *= shrink;
        if (UniformInt(_Random, 0, 1) == 1) {
            const size_t k = static_cast<size_t>(UniformInt(_Random, 0, count - 1));
            b[k] = a[k];
        }
        return UniformInt(_Random, 0, 1) == 0 ? Pair{a, b} : Pair{b, a};
    }
    case Kind::DISJOINT: {
        const Polygon a = RandomStar(_Random, {0, 0}, count, 1.0f, 3.0f);
        const float angle = Uniform(_Random, 0.0f, 6.2831853f);
        const float distance = Uniform(_Random, 6.2f, 9.0f);
        const Polygon b = RandomStar(_Random, {distance * std::cos(angle), distance * std::sin(angle)}, UniformInt(_Random, 5, 40), 0.5f, 3.0f);
        return {a, b};
    }
    case Kind::FORGE_LIKE: {
        const Polygon target = Shield(_Random, UniformInt(_Random, 20, 300));
        return {target, Forged(_Random, target, UniformInt(_Random, 1, 8), 0.4f)};
    }
    case Kind::PARTIAL_EDIT: {
        // A target drawn by editing the start shape: most points are the same in both.
        const Polygon start = UniformInt(_Random, 0, 1) == 0 ? RandomStar(_Random, {0, 0}, count + 10, 1.5f, 2.0f)
                                                             : Shield(_Random, UniformInt(_Random, 20, 200));
        Polygon target = Forged(_Random, start, UniformInt(_Random, 1, 4), 0.6f);
        if (UniformInt(_Random, 0, 1) == 1) {
            // Some points of the target dropped: its edges then pass between the start's points.
            for (int k = UniformInt(_Random, 1, 4); k > 0 && target.size() > 8; --k) {
                target.erase(target.begin() + UniformInt(_Random, 0, static_cast<int>(target.size()) - 1));
            }
        }
        return {target, start};
    }
    case Kind::COUNT:
        break;
    }
    return {};
}

} // namespace OutlinePairs
