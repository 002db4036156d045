#include "game/cutting/EdgeCrossings.h"

#include "game/cutting/Intersections.h"
#include "game/cutting/MathUtility.h"

#include <algorithm>
#include <cmath>

namespace GreinerHormann {

namespace {

using Polygon = std::vector<Vector2>;

// Edge boxes are widened by this share of the largest coordinate. Boxes that do not meet hold no
// crossing in exact arithmetic; the widening keeps the ones that rounding places a few units in
// the last place beyond a segment's end, so that skipping pairs changes no result.
constexpr float c_BoxMarginRatio = 1.0f / 16384.0f;

struct EdgeBox {
    Vector2 min;
    Vector2 max;
};

// Kept from call to call so that a search allocates nothing once warmed up; every call starts by
// clearing what it uses.
struct SweepStorage {
    std::vector<EdgeBox> boxes;
    std::vector<int32_t> stripOfBox;
    std::vector<int32_t> stripStart;  // boxes of strip s: order[stripStart[s] .. stripStart[s + 1])
    std::vector<float> stripLeft;     // the smallest left side in each strip
    std::vector<int32_t> order;
    std::vector<int32_t> activePoly;
    std::vector<int32_t> activeClip;
};

int32_t Count(const Polygon& _Polygon) { return static_cast<int32_t>(_Polygon.size()); }

const Vector2& EdgeStart(const Polygon& _Polygon, int32_t _Edge) { return _Polygon[static_cast<size_t>(_Edge)]; }

float LargestCoordinate(const Polygon& _Polygon)
{
    float largest = 0.0f;
    for (const Vector2& point : _Polygon) {
        largest = std::max({largest, std::fabs(point.x), std::fabs(point.y)});
    }
    return largest;
}

void AddEdgeBoxes(const Polygon& _Polygon, float _Margin, std::vector<EdgeBox>& _Boxes)
{
    for (int32_t i = 0; i < Count(_Polygon); ++i) {
        const Vector2& a = EdgeStart(_Polygon, i);
        const Vector2& b = EdgeCrossings::EdgeEnd(_Polygon, i);
        _Boxes.push_back({glm::min(a, b) - _Margin, glm::max(a, b) + _Margin});
    }
}

void TestPair(const Polygon& _Poly, int32_t _PolyEdge, const Polygon& _Clip, int32_t _ClipEdge,
              std::vector<EdgeCrossing>& _Crossings)
{
    const Vector2& a = EdgeStart(_Poly, _PolyEdge);
    const Vector2& b = EdgeCrossings::EdgeEnd(_Poly, _PolyEdge);
    const Vector2& c = EdgeStart(_Clip, _ClipEdge);
    const Vector2& d = EdgeCrossings::EdgeEnd(_Clip, _ClipEdge);
    if (Intersections::AreLinesIntersecting(a, b, c, d, true)) {
        _Crossings.push_back({_PolyEdge, _ClipEdge, Intersections::GetLineLineIntersectionPoint(a, b, c, d)});
    }
}

} // namespace

const Vector2& EdgeCrossings::EdgeEnd(const Polygon& _Polygon, int32_t _Edge)
{
    return _Polygon[static_cast<size_t>(MathUtility::ClampListIndex(_Edge + 1, Count(_Polygon)))];
}

void EdgeCrossings::Find(const Polygon& _Poly, const Polygon& _Clip, std::vector<EdgeCrossing>& _Crossings)
{
    thread_local SweepStorage storage;
    _Crossings.clear();

    // Box ids: the poly's edges first, then the clip's.
    const int32_t polyCount = Count(_Poly);
    const float margin = std::max(LargestCoordinate(_Poly), LargestCoordinate(_Clip)) * c_BoxMarginRatio;
    std::vector<EdgeBox>& boxes = storage.boxes;
    boxes.clear();
    AddEdgeBoxes(_Poly, margin, boxes);
    AddEdgeBoxes(_Clip, margin, boxes);
    const int32_t boxCount = static_cast<int32_t>(boxes.size());
    if (boxCount == 0) {
        return;
    }

    // Sort the boxes by their left sides into as many strips of equal width as there are boxes
    // (a counting sort). A box in a later strip starts right of every box in an earlier one.
    float minLeft = boxes[0].min.x;
    float maxLeft = boxes[0].min.x;
    for (const EdgeBox& box : boxes) {
        minLeft = std::min(minLeft, box.min.x);
        maxLeft = std::max(maxLeft, box.min.x);
    }
    const int32_t stripCount = boxCount;
    const float stripsPerUnit = maxLeft > minLeft ? static_cast<float>(stripCount) / (maxLeft - minLeft) : 0.0f;
    storage.stripOfBox.assign(static_cast<size_t>(boxCount), 0);
    storage.stripStart.assign(static_cast<size_t>(stripCount) + 1, 0);
    storage.stripLeft.assign(static_cast<size_t>(stripCount), INFINITY);
    for (int32_t id = 0; id < boxCount; ++id) {
        const float left = boxes[static_cast<size_t>(id)].min.x;
        const float place = (left - minLeft) * stripsPerUnit;
        // Written so that NaN lands in the first strip.
        const int32_t strip = place >= static_cast<float>(stripCount - 1) ? stripCount - 1 : (place > 0.0f ? static_cast<int32_t>(place) : 0);
        storage.stripOfBox[static_cast<size_t>(id)] = strip;
        ++storage.stripStart[static_cast<size_t>(strip) + 1];
        storage.stripLeft[static_cast<size_t>(strip)] = std::min(storage.stripLeft[static_cast<size_t>(strip)], left);
    }
    for (int32_t strip = 0; strip < stripCount; ++strip) {
        storage.stripStart[static_cast<size_t>(strip) + 1] += storage.stripStart[static_cast<size_t>(strip)];
    }
    storage.order.resize(static_cast<size_t>(boxCount));
    for (int32_t id = 0; id < boxCount; ++id) {
        int32_t& next = storage.stripStart[static_cast<size_t>(storage.stripOfBox[static_cast<size_t>(id)])];
        storage.order[static_cast<size_t>(next++)] = id;
    }
    // Filling moved every start to the next strip's; move them back.
    for (int32_t strip = stripCount; strip > 0; --strip) {
        storage.stripStart[static_cast<size_t>(strip)] = storage.stripStart[static_cast<size_t>(strip) - 1];
    }
    storage.stripStart[0] = 0;

    // Sweep the strips from left to right. Each polygon keeps the boxes it has started that may
    // still reach boxes to come; a box is tested against those of the other polygon.
    storage.activePoly.clear();
    storage.activeClip.clear();
    for (int32_t strip = 0; strip < stripCount; ++strip) {
        const float stripLeft = storage.stripLeft[static_cast<size_t>(strip)];
        for (int32_t at = storage.stripStart[static_cast<size_t>(strip)]; at < storage.stripStart[static_cast<size_t>(strip) + 1]; ++at) {
            const int32_t id = storage.order[static_cast<size_t>(at)];
            const bool isClip = id >= polyCount;
            const EdgeBox& box = boxes[static_cast<size_t>(id)];
            std::vector<int32_t>& others = isClip ? storage.activePoly : storage.activeClip;
            for (size_t k = 0; k < others.size();) {
                const int32_t otherId = others[k];
                const EdgeBox& other = boxes[static_cast<size_t>(otherId)];
                if (other.max.x < stripLeft) {
                    // Left of this strip, so left of every box still to come.
                    others[k] = others.back();
                    others.pop_back();
                    continue;
                }
                ++k;
                if (other.min.x <= box.max.x && other.max.x >= box.min.x && other.min.y <= box.max.y && other.max.y >= box.min.y) {
                    if (isClip) {
                        TestPair(_Poly, otherId, _Clip, id - polyCount, _Crossings);
                    } else {
                        TestPair(_Poly, id, _Clip, otherId - polyCount, _Crossings);
                    }
                }
            }
            (isClip ? storage.activeClip : storage.activePoly).push_back(id);
        }
    }

    std::sort(_Crossings.begin(), _Crossings.end(), [](const EdgeCrossing& _A, const EdgeCrossing& _B) {
        return _A.polyEdge != _B.polyEdge ? _A.polyEdge < _B.polyEdge : _A.clipEdge < _B.clipEdge;
    });
}

} // namespace GreinerHormann
