#pragma once
// How many pixels of a target a draw rasterises: the area its triangles cover on screen, clipped
// to the near plane and the target's edges, counting only the faces the cull mode keeps. Each
// triangle counts on its own, so overlapping triangles count twice (overdraw), and nothing is
// taken off for the depth test. The renderer's frame figures (--pass-stats) add these up.

#include "platform/math/MathTypes.h"
#include "platform/render/DynamicMesh.h"
#include "platform/render/Shader.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct ScreenAreaView {
    Matrix4x4 objectToClip{1.0f};
    int width = 1;
    int height = 1;
    CullMode cull = CullMode::OFF;
    // Front faces turn clockwise on screen; a mirrored object turns them the other way.
    bool mirrored = false;
};

// _Indices: three per triangle into _Positions; indices out of range are skipped.
double ScreenArea(const ScreenAreaView& _View, const std::vector<Vector3>& _Positions, const std::vector<int>& _Indices);
double ScreenArea(const ScreenAreaView& _View, const DynamicMesh& _Geometry);

} // namespace Engine
