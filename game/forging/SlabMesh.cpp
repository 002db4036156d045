/*
 * Appends the underside of a slab to the mesh arrays, leaving the rims to other code.
 */
#include "game/forging/SlabMesh.h"

namespace Game {

void AppendBottomFace(std::vector<Vector3>& _Vertices, std::vector<Vector2>& _Uvs, std::vector<int>& _Triangles, int _TopCount,
                      const std::vector<int>& _TopTriangles, float _Height)
{
    // Taken before anything is appended, so it is the index of the first copied vertex.
    const int bottom = static_cast<int>(_Vertices.size());
    const Vector3 drop = VectorDown * _Height;
    for (int v = 0; v < _TopCount; ++v) {
        _Vertices.push_back(_Vertices[static_cast<size_t>(v)] + drop);
        _Uvs.push_back(_Uvs[static_cast<size_t>(v)]);
    }
    // Swapping the first two corners reverses the winding: with bottom at 10, triangle (0, 1, 2)
    // becomes (11, 10, 12).
    for (size_t t = 0; t + 2 < _TopTriangles.size(); t += 3) {
        _Triangles.push_back(bottom + _TopTriangles[t + 1]);
        _Triangles.push_back(bottom + _TopTriangles[t]);
        _Triangles.push_back(bottom + _TopTriangles[t + 2]);
    }
}

} // namespace Game
