#pragma once
// GPU-side copies of render data (meshes, textures, render targets) are made by the GL backend and
// named by a handle stored in the render data itself. When render data goes away it hands its
// handle back here; the backend frees the GPU objects at the start of its next frame. Headless
// runs never make GPU objects, so nothing is ever queued there.

#include <cstdint>
#include <vector>

namespace Engine {

// The backend's record of the GPU copy of one piece of render data: the slot handle it named
// it by, and the version of the data it last uploaded. Render data keeps it private; only the
// backend reaches it, through GpuCopy::Of.
struct GpuCopy {
    uint32_t handle = 0;
    uint64_t version = 0;

    template <class T>
    static GpuCopy& Of(const T& _Data)
    {
        return _Data.m_GpuCopy;
    }
};

namespace GpuResources {

enum class Kind { MESH, TEXTURE, RENDER_TARGET, SHADER };

struct Released {
    Kind kind;
    uint32_t handle;
};

// Called by render data that is destroyed while holding a handle (0 is ignored).
void Release(Kind _Kind, uint32_t _Handle);
// The backend takes everything released since the last call.
std::vector<Released> TakeReleased();
// While no backend is alive, released handles are simply forgotten.
void SetBackendAlive(bool _Alive);

} // namespace GpuResources

} // namespace Engine
