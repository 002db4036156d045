/*
 * Queues the handles of destroyed render data until the backend collects them.
 */
#include "platform/render/GpuResources.h"

namespace Engine {

namespace GpuResources {

namespace {
struct Queue {
    std::vector<Released> released;
    bool backendAlive = false;
};
Queue& GetQueue()
{
    static Queue queue;
    return queue;
}
} // namespace

void Release(Kind _Kind, uint32_t _Handle)
{
    Queue& queue = GetQueue();
    // The backend must be marked alive first, or handles are dropped.
    if (_Handle == 0 || !queue.backendAlive) return;
    queue.released.push_back({_Kind, _Handle});
}

std::vector<Released> TakeReleased()
{
    std::vector<Released> taken;
    // Swapping with an empty list empties the queue, so no handle is handed out twice.
    taken.swap(GetQueue().released);
    return taken;
}

void SetBackendAlive(bool _Alive)
{
    Queue& queue = GetQueue();
    queue.backendAlive = _Alive;
    if (!_Alive) queue.released.clear();
}

} // namespace GpuResources

} // namespace Engine
