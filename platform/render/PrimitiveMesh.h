#pragma once
// PrimitiveMesh: gives the MeshFilter of its object (adding one when missing) a procedural
// shape built from its fields, so that templates describe models in data:
//   {"type": "PrimitiveMesh", "m_Shape": "ROUNDED_BOX", "m_Size": [1, 0.2, 0.4], "m_Radius": 0.05}
// Objects with the same settings share one mesh; GetMesh on the filter gives an object its own.
// See Primitives.h for what each field means per shape.

#include "platform/core/Component.h"
#include "platform/render/Primitives.h"

namespace Engine {

class PrimitiveMesh : public Component {
    FORGE_OBJECT_TYPE(PrimitiveMesh, Component)
public:
    PrimitiveShape m_Shape = PrimitiveShape::BOX;
    Vector3 m_Size{1.0f};
    float m_Radius = 0.1f;
    int m_Segments = 0;
    int m_Rings = 0;

    void Awake() override;
    // Builds (or finds) the mesh for the current fields and puts it into the filter.
    void Rebuild();
    PrimitiveSettings GetSettings() const;

    // The shared mesh for these settings (made when no living object uses one).
    static std::shared_ptr<Mesh> GetShared(const PrimitiveSettings& _Settings);
};

} // namespace Engine
