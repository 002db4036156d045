#pragma once
// Procedural meshes, so that templates build models from data. Every shape is centred on the
// origin; sizes are full extents in metres; triangles face outwards; normals, texture
// coordinates and tangents are set.
//
//   BOX          m_Size = (width, height, depth)
//   ROUNDED_BOX  m_Size as BOX, m_Radius = corner radius, m_Segments per corner (4)
//   SPHERE       m_Size = diameters along x, y, z (an ellipsoid when they differ);
//                m_Segments around (32), m_Rings pole to pole (16)
//   CYLINDER     along y: m_Size = (diameter x, height, diameter z); m_Segments (32)
//   CONE         along y, base at the bottom: m_Size as CYLINDER for the base, m_Radius = top
//                radius (0: pointed); m_Segments (32)
//   CAPSULE      along y: m_Size.x = diameter, m_Size.y = whole height; m_Segments (32),
//                m_Rings per cap (8)
//   TORUS        around y: m_Size.x = diameter through the tube's centre line, m_Radius = tube
//                radius; m_Segments around (32), m_Rings around the tube (16)
//   PLANE        in x-z facing up: m_Size.x by m_Size.z, m_Segments cells a side (1)
//   QUAD         in x-y facing -z (towards a camera looking along +z): m_Size.x by m_Size.y

#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <memory>

namespace Engine {

class Mesh;

enum class PrimitiveShape { BOX, ROUNDED_BOX, SPHERE, CYLINDER, CONE, CAPSULE, TORUS, PLANE, QUAD };
FORGE_ENUM_NAMES(PrimitiveShape, BOX, ROUNDED_BOX, SPHERE, CYLINDER, CONE, CAPSULE, TORUS, PLANE, QUAD)

struct PrimitiveSettings {
    PrimitiveShape shape = PrimitiveShape::BOX;
    Vector3 size{1.0f};
    float radius = 0.1f;
    int segments = 0; // 0: the shape's default
    int rings = 0;    // 0: the shape's default

    bool operator==(const PrimitiveSettings&) const = default;
};

// A new mesh of the shape. Sizes and counts out of range are clamped to usable values.
std::shared_ptr<Mesh> BuildPrimitive(const PrimitiveSettings& _Settings);

} // namespace Engine
