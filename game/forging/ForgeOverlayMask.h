#pragma once

#include "game/core/EngineNames.h"
#include "platform/math/MathTypes.h"

#include <memory>
#include <vector>

namespace Engine {
class Texture;
} // namespace Engine

namespace Game {

// The picture behind the forge overlay: over a plate's local (x, z), its red channel covers the
// metal outside the target outline (the metal still to push away) and its green channel a line
// along the target outline. The overlay material maps it with the scale and offset given here
// (plate meshes carry their (x, z) as texture coordinates).
struct ForgeOverlayMask {
    std::shared_ptr<Texture> texture;
    Vector2 scale{1.0f};
    Vector2 offset{0.0f};

    // _Target: the target outline in the plate's (x, z), either winding. The picture reaches
    // _Margin beyond the outline's bounds; everything beyond that reads as outside.
    static ForgeOverlayMask Build(const std::vector<Vector2>& _Target, float _TexelSize, float _LineWidth, float _Margin);
};

} // namespace Game
