#pragma once
// Collider set-ups shared by the physics tests.

#include "platform/core/GameObject.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"

#include <memory>

namespace TestSupport {

enum class ShapeKind { BOX, SPHERE, CAPSULE, MESH };

inline const char* ShapeName(ShapeKind _Kind)
{
    switch (_Kind) {
    case ShapeKind::BOX: return "box";
    case ShapeKind::SPHERE: return "sphere";
    case ShapeKind::CAPSULE: return "capsule";
    case ShapeKind::MESH: return "mesh";
    }
    return "?";
}

// A closed box of the given size around the origin, every face looking outwards.
inline std::shared_ptr<Engine::Mesh> MakeBoxMesh(const Engine::Vector3& _Size)
{
    using namespace Engine;
    const Vector3 h = _Size * 0.5f;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vector3 normal(0.0f), u(0.0f), v(0.0f);
            normal[axis] = side;
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            const int base = static_cast<int>(vertices.size());
            for (const auto& [a, b] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) vertices.push_back((normal + u * a + v * b) * h);
            // Front faces are those cross(b - a, c - a) points out of.
            const bool outward = glm::dot(glm::cross(vertices[base + 1] - vertices[base], vertices[base + 2] - vertices[base]), normal) > 0.0f;
            const std::vector<int> quad = outward ? std::vector<int>{0, 1, 2, 0, 2, 3} : std::vector<int>{0, 2, 1, 0, 3, 2};
            for (int corner : quad) triangles.push_back(base + corner);
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    return mesh;
}

// A flat square of the given half size in the x-z plane, its front looking up.
inline std::shared_ptr<Engine::Mesh> MakeFloorMesh(float _Half)
{
    using namespace Engine;
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-_Half, 0, -_Half}, {-_Half, 0, _Half}, {_Half, 0, _Half}, {_Half, 0, -_Half}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

// Box 2 x 2 x 2, sphere of radius 1, capsule of radius 0.5 and height 3 along y, and a closed
// mesh box 2 x 2 x 2, all around the object's origin.
inline Engine::Collider* AddShape(Engine::GameObject& _Object, ShapeKind _Kind)
{
    using namespace Engine;
    switch (_Kind) {
    case ShapeKind::BOX: {
        auto* box = _Object.AddComponent<BoxCollider>();
        box->m_Size = Vector3(2.0f);
        return box;
    }
    case ShapeKind::SPHERE: {
        auto* sphere = _Object.AddComponent<SphereCollider>();
        sphere->m_Radius = 1.0f;
        return sphere;
    }
    case ShapeKind::CAPSULE: {
        auto* capsule = _Object.AddComponent<CapsuleCollider>();
        capsule->m_Radius = 0.5f;
        capsule->m_Height = 3.0f;
        return capsule;
    }
    case ShapeKind::MESH: {
        auto* mesh = _Object.AddComponent<MeshCollider>();
        mesh->SetMesh(MakeBoxMesh(Vector3(2.0f)));
        return mesh;
    }
    }
    return nullptr;
}

} // namespace TestSupport
