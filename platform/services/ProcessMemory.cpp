#include "platform/services/ProcessMemory.h"

#include <fstream>
#include <unistd.h>

namespace Engine {

uint64_t ResidentMemoryBytes()
{
    // Linux: the second number of /proc/self/statm is the resident set in pages.
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    const long page = ::sysconf(_SC_PAGESIZE);
    return resident * static_cast<uint64_t>(page > 0 ? page : 4096);
}

} // namespace Engine
