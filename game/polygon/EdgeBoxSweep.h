#pragma once

#include "game/core/EngineNames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace GreinerHormann {

// A closed axis-aligned box round one edge.
struct EdgeBox {
    double minX, minY, maxX, maxY;
};

namespace EdgeBoxSweepDetail {

// Kept from call to call so that a sweep allocates nothing once warmed up; every sweep starts by
// clearing what it uses.
struct Storage {
    std::vector<int32_t> stripOfBox;
    std::vector<int32_t> stripStart;  // boxes of strip s: order[stripStart[s] .. stripStart[s + 1])
    std::vector<double> stripLeft;    // the smallest left side in each strip
    std::vector<int32_t> order;
    std::vector<int32_t> activeFirst;
    std::vector<int32_t> activeSecond;
};

inline Storage& GetStorage()
{
    thread_local Storage storage;
    return storage;
}

} // namespace EdgeBoxSweepDetail

// Every pair of a box of the first set (ids 0 .. _FirstCount - 1 of _Boxes) and a box of the
// second (the ids after) that meet, handed to _Visit(firstId, secondId - _FirstCount), in no
// particular order. A left-to-right sweep: the boxes are counting-sorted by their left sides into
// strips, and each box is tested only against the boxes of the other set still open.
template <class Visit>
void SweepEdgeBoxes(const std::vector<EdgeBox>& _Boxes, int32_t _FirstCount, Visit&& _Visit)
{
    EdgeBoxSweepDetail::Storage& storage = EdgeBoxSweepDetail::GetStorage();
    const int32_t boxCount = static_cast<int32_t>(_Boxes.size());
    if (boxCount == 0) {
        return;
    }

    // As many strips of equal width as there are boxes. A box in a later strip starts right of
    // every box in an earlier one.
    double minLeft = _Boxes[0].minX;
    double maxLeft = _Boxes[0].minX;
    for (const EdgeBox& box : _Boxes) {
        minLeft = std::min(minLeft, box.minX);
        maxLeft = std::max(maxLeft, box.minX);
    }
    const int32_t stripCount = boxCount;
    const double stripsPerUnit = maxLeft > minLeft ? static_cast<double>(stripCount) / (maxLeft - minLeft) : 0.0;
    storage.stripOfBox.assign(static_cast<size_t>(boxCount), 0);
    storage.stripStart.assign(static_cast<size_t>(stripCount) + 1, 0);
    storage.stripLeft.assign(static_cast<size_t>(stripCount), INFINITY);
    for (int32_t id = 0; id < boxCount; ++id) {
        const double left = _Boxes[static_cast<size_t>(id)].minX;
        const double place = (left - minLeft) * stripsPerUnit;
        // Written so that NaN lands in the first strip.
        const int32_t strip = place >= static_cast<double>(stripCount - 1) ? stripCount - 1 : (place > 0.0 ? static_cast<int32_t>(place) : 0);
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

    // Each set keeps the boxes it has started that may still reach boxes to come.
    storage.activeFirst.clear();
    storage.activeSecond.clear();
    for (int32_t strip = 0; strip < stripCount; ++strip) {
        const double stripLeft = storage.stripLeft[static_cast<size_t>(strip)];
        for (int32_t at = storage.stripStart[static_cast<size_t>(strip)]; at < storage.stripStart[static_cast<size_t>(strip) + 1]; ++at) {
            const int32_t id = storage.order[static_cast<size_t>(at)];
            const bool isSecond = id >= _FirstCount;
            const EdgeBox& box = _Boxes[static_cast<size_t>(id)];
            std::vector<int32_t>& others = isSecond ? storage.activeFirst : storage.activeSecond;
            for (size_t k = 0; k < others.size();) {
                const int32_t otherId = others[k];
                const EdgeBox& other = _Boxes[static_cast<size_t>(otherId)];
                if (other.maxX < stripLeft) {
                    // Left of this strip, so left of every box still to come.
                    others[k] = others.back();
                    others.pop_back();
                    continue;
                }
                ++k;
                if (other.minX <= box.maxX && other.maxX >= box.minX && other.minY <= box.maxY && other.maxY >= box.minY) {
                    if (isSecond) {
                        _Visit(otherId, id - _FirstCount);
                    } else {
                        _Visit(id, otherId - _FirstCount);
                    }
                }
            }
            (isSecond ? storage.activeSecond : storage.activeFirst).push_back(id);
        }
    }
}

} // namespace GreinerHormann
