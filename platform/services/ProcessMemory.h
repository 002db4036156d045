#pragma once
// How much memory this process holds, for long runs that watch it (the autoplay soak).

#include <cstdint>

namespace Engine {

// The resident set size in bytes; 0 where the system does not tell.
uint64_t ResidentMemoryBytes();

} // namespace Engine
