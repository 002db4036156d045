#pragma once

#include "game/core/EngineNames.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace Game {

// Slabs of metal (the poured puddle, the forged plate) are a top face, rims, and this: a copy of
// the top face's first _TopCount vertices _Height lower, with the top's triangles turned to face
// down.
void AppendBottomFace(std::vector<Vector3>& _Vertices, std::vector<Vector2>& _Uvs, std::vector<int>& _Triangles, int _TopCount,
                      const std::vector<int>& _TopTriangles, float _Height);

} // namespace Game
