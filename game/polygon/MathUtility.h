#pragma once

#include "game/core/EngineNames.h"

#include <cstdint>

namespace GreinerHormann {

class MathUtility {
public:
    // Wraps an index into [0, _ListSize): -1 gives _ListSize - 1 and _ListSize gives 0.
    // _ListSize must be positive.
    static int32_t ClampListIndex(int32_t _Index, int32_t _ListSize)
    {
        // Most calls step one place inside the list; they need no division.
        if (_Index >= 0 && _Index < _ListSize) {
            return _Index;
        }
        return ((_Index % _ListSize) + _ListSize) % _ListSize;
    }
};

} // namespace GreinerHormann
