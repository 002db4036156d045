#pragma once
// Geometry rebuilt every frame on the CPU (particles, trails), in world space, camera-facing.
// The lists keep their capacity between frames, so rebuilding does not allocate once warm.

#include "platform/math/MathTypes.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct DynamicVertex {
    Vector3 position;
    Color color;
    Vector2 uv;
};

struct DynamicMesh {
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear()
    {
        vertices.clear();
        indices.clear();
    }
    bool IsEmpty() const { return indices.empty(); }
    // Two triangles a-b-c, a-c-d (a quad turned either way; particles are drawn unculled).
    void AddQuad(uint32_t _A, uint32_t _B, uint32_t _C, uint32_t _D)
    {
        indices.insert(indices.end(), {_A, _B, _C, _A, _C, _D});
    }
};

// What camera-facing geometry needs to know of the camera.
struct ViewInfo {
    Vector3 position{0.0f};
    Vector3 right{1.0f, 0.0f, 0.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    bool orthographic = false;
};

} // namespace Engine
