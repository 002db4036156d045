#pragma once
// Splitting one mesh by a plane into the part on the negative side and the part on the positive
// side, each closed over the cut by a flat face (its cap). The mesh stays in its own space; the
// plane is in world space, the mesh placed there by _LocalToWorld (scale and mirroring included),
// so that a hierarchy cut in its current pose is cut where the plane meets it.
//
// Caps: every closed loop where the plane crosses the mesh becomes a flat face, loops inside
// loops making holes; the faces look out of their piece (along the plane's normal on the
// negative piece), their texture coordinates are the world position in the plane times
// uvScale, the same on both pieces, so the two faces of one cut match. Caps close the cut of
// closed meshes; where an open surface is cut, the open stretch gets no cap. The other vertex
// data (texture coordinates, normals, colours, tangents) is interpolated along cut edges; cap
// vertices get white where the mesh has colours.

#include "platform/math/MathTypes.h"
#include "platform/math/Plane.h"

#include <memory>

namespace Engine {

class Mesh;

enum class PlaneSide { NEGATIVE, POSITIVE, BOTH };

struct MeshHalves {
    PlaneSide side = PlaneSide::NEGATIVE;
    // Both set when the plane crosses the mesh (side BOTH), else none.
    std::shared_ptr<Mesh> negative;
    std::shared_ptr<Mesh> positive;
};

namespace MeshSplit {

struct CapSettings {
    // The sub-mesh that gets the caps' triangles: -1 for a new one after the mesh's own.
    int subMesh = -1;
    // Texture repeats per metre along the cap.
    float uvScale = 1.0f;
};

// Where the mesh lies against the plane. Points within a hair of the plane (1e-5 of the mesh's
// size) count as on it, so a mesh that only touches the plane lies on one side; an empty mesh
// lies on the negative side.
PlaneSide Classify(const Mesh& _Mesh, const Matrix4x4& _LocalToWorld, const Plane& _Plane);

MeshHalves Split(const Mesh& _Mesh, const Matrix4x4& _LocalToWorld, const Plane& _Plane, const CapSettings& _Cap = {});

// The volume a closed mesh encloses, in its own space (negative for one turned inside out).
float Volume(const Mesh& _Mesh);

} // namespace MeshSplit

} // namespace Engine
