#pragma once
#include <cstdint>

namespace GreinerHormann {

class MathUtility {
public:
    // Wraps an index into [0, _ListSize): -1 gives _ListSize - 1 and _ListSize gives 0.
    // _ListSize must be positive.
    static int32_t ClampListIndex(int32_t _Index, int32_t _ListSize) { return ((_Index % _ListSize) + _ListSize) % _ListSize; }
};

} // namespace GreinerHormann
