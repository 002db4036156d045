/*
 * Builds a posed figure out of primitive meshes as one tree of game objects. MakePrimitiveFighter
 * creates the root and hangs torso and hips from it, then adds head, arms, sword and legs below
 * those. Each part goes through AddFighterPart, which starts from AddPivot for the name, parent
 * and local pose and then adds mesh, renderer and collider. Poses are relative to the parent, so a
 * parent must exist before its children, and moving it carries them along.
 */
#pragma once
// A fighter of ten primitive parts, as the sword challenge's enemies are built: torso, head,
// arms hanging from shoulder pivots, a sword in the right hand, hips and legs, some turned and
// scaled unevenly, each drawn with one material and with a trigger collider (box, ball,
// capsule or mesh) for the sword's rays; a kinematic body on the root. For the slicing tests
// and benchmarks.

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"

#include <memory>
#include <string>

namespace TestSupport {

// Chosen apart from the mesh shape: the hips are drawn as a cylinder but collide as a box.
enum class FighterCollider { BOX, SPHERE, CAPSULE, MESH };

// An empty object placed under another (a joint an animator would turn).
inline Engine::GameObject* AddPivot(Engine::GameObject& _Parent, const std::string& _Name, const Engine::Vector3& _Position, const Engine::Vector3& _Euler,
                                    const Engine::Vector3& _Scale = Engine::VectorOne)
{
    Engine::GameObject* pivot = Engine::GameObject::Create(_Name);
    // Parented first, so the local pose set below is measured from _Parent.
    pivot->GetTransform()->SetParent(_Parent.GetTransform(), false);
    pivot->GetTransform()->SetLocalPosition(_Position);
    pivot->GetTransform()->SetLocalRotation(Engine::Euler(_Euler));
    pivot->GetTransform()->SetLocalScale(_Scale);
    return pivot;
}

inline Engine::GameObject* AddFighterPart(Engine::GameObject& _Parent, const std::string& _Name, const Engine::PrimitiveSettings& _Mesh, const Engine::Vector3& _Position,
                                          const Engine::Vector3& _Euler, const Engine::Vector3& _Scale, FighterCollider _Collider, const std::shared_ptr<Engine::Material>& _Skin)
{
    using namespace Engine;
    GameObject* part = AddPivot(_Parent, _Name, _Position, _Euler, _Scale);
    auto* primitive = part->AddComponent<PrimitiveMesh>();
    // The settings must be in place before Rebuild, which makes the mesh from them. The MESH case
    // below fetches that mesh from the MeshFilter, so this also has to come before the switch.
    primitive->m_Shape = _Mesh.shape;
    primitive->m_Size = _Mesh.size;
    primitive->m_Segments = _Mesh.segments;
    primitive->m_Rings = _Mesh.rings;
    primitive->Rebuild();
    part->AddComponent<MeshRenderer>()->SetSharedMaterial(_Skin);
    Collider* collider = nullptr;
    switch (_Collider) {
    case FighterCollider::BOX: {
        auto* box = part->AddComponent<BoxCollider>();
        box->m_Size = _Mesh.size;
        collider = box;
        break;
    }
    case FighterCollider::SPHERE: {
        auto* sphere = part->AddComponent<SphereCollider>();
        // Only the x size counts, as a diameter: the head's 0.3 gives radius 0.15.
        sphere->m_Radius = _Mesh.size.x * 0.5f;
        collider = sphere;
        break;
    }
    case FighterCollider::CAPSULE: {
        auto* capsule = part->AddComponent<CapsuleCollider>();
        // Radius comes from x and height from y, so z is expected to equal x. An arm of 0.12 by
        // 0.55 gets radius 0.06 and height 0.55.
        capsule->m_Radius = _Mesh.size.x * 0.5f;
        capsule->m_Height = _Mesh.size.y;
        collider = capsule;
        break;
    }
    case FighterCollider::MESH: {
        auto* mesh = part->AddComponent<MeshCollider>();
        mesh->SetMesh(part->GetComponent<MeshFilter>()->GetSharedMesh());
        collider = mesh;
        break;
    }
    }
    // A new FighterCollider value needs its own case above, or collider is still null here.
    collider->SetTrigger(true);
    return part;
}

// Standing on _At, about 1.6 m tall, facing +z.
inline Engine::GameObject* MakePrimitiveFighter(const Engine::Vector3& _At, const std::shared_ptr<Engine::Material>& _Skin)
{
    using namespace Engine;
    using C = FighterCollider;
    GameObject* root = GameObject::Create("Fighter");
    root->GetTransform()->SetPosition(_At);
    root->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* torso = AddFighterPart(*root, "Torso", {PrimitiveShape::BOX, {0.5f, 0.6f, 0.3f}}, {0, 1.2f, 0}, {0, 0, 0}, {1, 1, 1}, C::BOX, _Skin);
    AddFighterPart(*torso, "Head", {PrimitiveShape::SPHERE, {0.3f, 0.3f, 0.3f}, 0.1f, 12, 8}, {0, 0.5f, 0}, {0, 0, 0}, {1, 1.1f, 1}, C::SPHERE, _Skin);
    // Mirrors the arms through the sign of side: x is -0.33 or 0.33 and the roll -25 or 25
    // degrees. The arm sits 0.25 below its pivot, so turning the pivot swings it about the
    // shoulder.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* shoulder = AddPivot(*torso, side < 0 ? "ShoulderL" : "ShoulderR", {0.33f * side, 0.25f, 0}, {0, 0, 25 * side});
        GameObject* arm = AddFighterPart(*shoulder, "Arm", {PrimitiveShape::CAPSULE, {0.12f, 0.55f, 0.12f}, 0.1f, 10, 3}, {0, -0.25f, 0}, {0, 0, 0}, {1, 1, 1}, C::CAPSULE, _Skin);
        // A child of the right arm, so it follows the shoulder. Its uneven scale makes the 0.05 by
        // 0.8 by 0.1 box 0.05 by 0.96 by 0.08.
        if (side > 0) AddFighterPart(*arm, "Sword", {PrimitiveShape::BOX, {0.05f, 0.8f, 0.1f}}, {0, -0.4f, 0.3f}, {70, 0, 0}, {1, 1.2f, 0.8f}, C::MESH, _Skin);
    }
    GameObject* hips = AddFighterPart(*root, "Hips", {PrimitiveShape::CYLINDER, {0.45f, 0.2f, 0.28f}, 0.1f, 12}, {0, 0.8f, 0}, {0, 0, 0}, {1, 1, 1}, C::BOX, _Skin);
    for (float side : {-1.0f, 1.0f}) {
        // Leg origins lie at height 0.8 - 0.42 = 0.38, about half their 0.75 length, which puts
        // the feet near the ground.
        AddFighterPart(*hips, side < 0 ? "LegL" : "LegR", {PrimitiveShape::CAPSULE, {0.15f, 0.75f, 0.15f}, 0.1f, 10, 3}, {0.12f * side, -0.42f, 0}, {0, 0, -5 * side}, {1, 1, 1},
                       C::CAPSULE, _Skin);
    }
    return root;
}

} // namespace TestSupport
