#pragma once
// Mesh files (assets/Meshes/*.json), for "@Meshes/Name" fields:
//   a shape   {"primitive": "CONE", "size": [1, 2, 1], "radius": 0.2, "segments": 24, "rings": 8}
//   or data   {"vertices": [[x, y, z], ...], "uvs": [[u, v], ...], "normals": [...], "colors": [...],
//              "triangles": [0, 1, 2, ...]}   ("subMeshes": [[...], [...]] instead of "triangles")
// Missing normals are recomputed from the faces.

#include <memory>
#include <string>

namespace Engine {

class AssetDatabase;
class Mesh;

std::shared_ptr<Mesh> LoadMeshAsset(AssetDatabase& _Assets, const std::string& _AssetPath);

} // namespace Engine
