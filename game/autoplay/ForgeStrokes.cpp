#include "game/autoplay/ForgeStrokes.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// The step of the footprint's slide, and the spacing at which the target line is sampled
// between its points for the touch test: far below what a hammer stroke can tell apart.
constexpr float c_SlideStep = 0.005f;
constexpr float c_TouchSpacing = 0.02f;
// How far short of its point a stroke's face may stop and still work it.
constexpr float c_FaceSlack = 0.03f;

float Cross(const Vector2& _A, const Vector2& _B) { return _A.x * _B.y - _A.y * _B.x; }

float SignedArea(const std::vector<Vector2>& _Ring)
{
    float area = 0.0f;
    for (size_t i = 0; i < _Ring.size(); ++i) area += Cross(_Ring[i], _Ring[(i + 1) % _Ring.size()]);
    return area * 0.5f;
}

// How far a footprint reaches along _Direction from its centre.
float Support(const std::vector<Vector2>& _Footprint, const Vector2& _Direction)
{
    float reach = 0.0f;
    for (const Vector2& corner : _Footprint) reach = std::max(reach, glm::dot(corner, _Direction));
    return reach;
}

} // namespace

std::vector<Vector2> ForgeStrokes::OutwardNormals(const std::vector<Vector2>& _Ring)
{
    const size_t count = _Ring.size();
    std::vector<Vector2> normals(count, Vector2(0.0f));
    if (count < 3) return normals;
    const bool counterClockwise = SignedArea(_Ring) > 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const Vector2 tangent = _Ring[(i + 1) % count] - _Ring[(i + count - 1) % count];
        const Vector2 right(tangent.y, -tangent.x);
        const float length = glm::length(right);
        if (length > 0.0f) normals[i] = (counterClockwise ? right : -right) / length;
    }
    return normals;
}

bool ForgeStrokes::Inside(const Vector2& _Point, const std::vector<Vector2>& _Ring)
{
    bool inside = false;
    for (size_t i = 0, j = _Ring.size() - 1; i < _Ring.size(); j = i++) {
        const Vector2& a = _Ring[i];
        const Vector2& b = _Ring[j];
        if ((a.y > _Point.y) != (b.y > _Point.y) && _Point.x < (b.x - a.x) * (_Point.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

float ForgeStrokes::Reach(const Vector2& _Point, const Vector2& _Direction, const std::vector<Vector2>& _Ring)
{
    // Outside the ring nothing of it lies at the point; inside, it reaches to the first edge.
    if (!Inside(_Point, _Ring)) return 0.0f;
    float nearest = -1.0f;
    for (size_t i = 0; i < _Ring.size(); ++i) {
        const Vector2 a = _Ring[i];
        const Vector2 edge = _Ring[(i + 1) % _Ring.size()] - a;
        const float denominator = Cross(_Direction, edge);
        if (std::abs(denominator) < 1e-9f) continue;
        const Vector2 toA = a - _Point;
        const float along = Cross(toA, edge) / denominator;  // on the ray
        const float across = Cross(toA, _Direction) / denominator; // on the edge
        if (along >= 0.0f && across >= 0.0f && across <= 1.0f && (nearest < 0.0f || along < nearest)) nearest = along;
    }
    return std::max(nearest, 0.0f);
}

float ForgeStrokes::ContactDistance(const std::vector<Vector2>& _Footprint, const Vector2& _Point, const Vector2& _Normal, float _From,
                                    const std::vector<Vector2>& _Target)
{
    float radius = 0.0f;
    for (const Vector2& corner : _Footprint) radius = std::max(radius, glm::length(corner));
    // The target line near the slide, sampled finely enough that no part of it slips between.
    std::vector<Vector2> near;
    const float reach = radius + _From + c_TouchSpacing;
    for (size_t i = 0; i < _Target.size(); ++i) {
        const Vector2 a = _Target[i];
        const Vector2 b = _Target[(i + 1) % _Target.size()];
        const int pieces = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / c_TouchSpacing)));
        for (int k = 0; k < pieces; ++k) {
            const Vector2 point = a + (b - a) * (static_cast<float>(k) / static_cast<float>(pieces));
            if (glm::length(point - _Point) <= reach) near.push_back(point);
        }
    }
    const auto touches = [&](float _Distance) {
        const Vector2 centre = _Point + _Normal * _Distance;
        for (const Vector2& point : near) {
            if (glm::length(point - centre) <= radius && Inside(point - centre, _Footprint)) return true;
        }
        return false;
    };
    if (touches(_From)) return _From;
    for (float distance = _From - c_SlideStep; distance > 0.0f; distance -= c_SlideStep) {
        if (touches(distance)) return distance + c_SlideStep;
    }
    return 0.0f;
}

std::vector<ForgeStrokes::Stroke> ForgeStrokes::Plan(const std::vector<Vector2>& _Target, const std::vector<Vector2>& _Metal,
                                                     const std::vector<Vector2>& _Footprint, const Vector2& _Side, float _Spacing, float _MinExcess,
                                                     float _MaxExcess, float _Clearance)
{
    std::vector<Stroke> strokes;
    if (_Target.size() < 3 || _Metal.size() < 3 || _Footprint.size() < 3) return strokes;
    const std::vector<Vector2> normals = OutwardNormals(_Target);
    float sinceLast = _Spacing; // the first point is worked
    for (size_t i = 0; i < _Target.size(); ++i) {
        if (i > 0) sinceLast += glm::length(_Target[i] - _Target[i - 1]);
        if (sinceLast < _Spacing) continue;
        const Vector2 point = _Target[i];
        const Vector2 normal = normals[i];
        if (glm::dot(normal, _Side) <= 0.2f) continue;
        const float excess = Reach(point, normal, _Metal);
        if (excess < _MinExcess || excess > _MaxExcess) continue;
        const float from = excess + _Clearance + Support(_Footprint, -normal);
        const float contact = ContactDistance(_Footprint, point, normal, from, _Target);
        // A tool that meets the line elsewhere before its face reaches this point (a notch
        // narrower than the tool, a corner) would only push the metal beside the point about.
        if (contact > Support(_Footprint, -normal) + c_FaceSlack) continue;
        // Nor does one that slides along the line: where it starts, the line is already about
        // as near as the point it comes in to (a strip of metal along an edge, pushed lengthwise).
        float nearest = 1e9f;
        const Vector2 start = point + normal * from;
        for (const Vector2& other : _Target) nearest = std::min(nearest, glm::length(other - start));
        if (nearest < 0.5f * (from - contact) + Support(_Footprint, -normal)) continue;
        sinceLast = 0.0f;
        strokes.push_back({point, normal, point + normal * from, point + normal * contact});
    }
    // One stretch from end to end: start after the widest jump between neighbours.
    size_t first = 0;
    float widest = 0.0f;
    for (size_t i = 0; i < strokes.size(); ++i) {
        const float jump = glm::length(strokes[i].target - strokes[(i + strokes.size() - 1) % strokes.size()].target);
        if (jump > widest) {
            widest = jump;
            first = i;
        }
    }
    std::rotate(strokes.begin(), strokes.begin() + static_cast<std::ptrdiff_t>(first), strokes.end());
    return strokes;
}

float ForgeStrokes::SegmentDistance(const Vector2& _Point, const Vector2& _A, const Vector2& _B)
{
    const Vector2 edge = _B - _A;
    const float length = glm::dot(edge, edge);
    const float t = length > 0.0f ? std::clamp(glm::dot(_Point - _A, edge) / length, 0.0f, 1.0f) : 0.0f;
    return glm::length(_Point - (_A + edge * t));
}

std::vector<Vector2> ForgeStrokes::Travel(const Vector2& _From, const Vector2& _To, const std::vector<Vector2>& _Metal,
                                          const std::vector<Vector2>& _Footprint, float _Margin)
{
    if (_Metal.size() < 3 || _Footprint.size() < 3) return {_To};
    std::vector<Vector2> grown;
    float radius = 0.0f;
    for (const Vector2& corner : _Footprint) {
        const float length = glm::length(corner);
        grown.push_back(length > 0.0f ? corner * ((length + _Margin) / length) : corner);
        radius = std::max(radius, length + _Margin);
    }
    // The footprint slid along the segment in small steps meets no point of the metal.
    const auto clear = [&](const Vector2& _A, const Vector2& _B) {
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(_B - _A) / 0.05f)));
        for (int k = 0; k <= steps; ++k) {
            const Vector2 centre = _A + (_B - _A) * (static_cast<float>(k) / static_cast<float>(steps));
            if (Inside(centre, _Metal)) return false;
            for (const Vector2& point : _Metal) {
                if (glm::length(point - centre) <= radius && Inside(point - centre, grown)) return false;
            }
        }
        return true;
    };
    if (clear(_From, _To)) return {_To};
    // Round the ring pushed out by the footprint's reach, and a little more: the way cuts the
    // corners between the points it passes.
    const std::vector<Vector2> normals = OutwardNormals(_Metal);
    std::vector<Vector2> ring(_Metal.size());
    for (size_t i = 0; i < _Metal.size(); ++i) ring[i] = _Metal[i] + normals[i] * radius * 1.3f;
    const auto nearest = [&](const Vector2& _Point) {
        size_t best = 0;
        for (size_t i = 1; i < ring.size(); ++i) {
            if (glm::length(ring[i] - _Point) < glm::length(ring[best] - _Point)) best = i;
        }
        return best;
    };
    const size_t from = nearest(_From), to = nearest(_To), count = ring.size();
    const size_t forward = (to + count - from) % count;
    const bool ahead = forward <= count - forward;
    std::vector<Vector2> way;
    Vector2 last = _From;
    for (size_t step = 0, i = from;; ++step) {
        // Every point would make a slow crawl: one at least every few tenths of a unit.
        if (glm::length(ring[i] - last) > 0.3f || i == to) {
            way.push_back(ring[i]);
            last = ring[i];
        }
        if (i == to || step > count) break;
        i = ahead ? (i + 1) % count : (i + count - 1) % count;
    }
    way.push_back(_To);
    return way;
}

} // namespace Game
