#include "platform/geometry/MeshSlicer.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/geometry/MeshSplit.h"
#include "platform/geometry/SliceRunner.h"
#include "platform/geometry/Sliceable.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Primitives.h"

#include <algorithm>

namespace Engine {

namespace {

// How finely round colliders are made into meshes when they are cut.
constexpr int c_RoundSegments = 16;
constexpr int c_RoundRings = 8;

// Depth first, each parent before its children. Two hierarchies of the same shape therefore give
// lists in which equal indices mean matching objects, which Counterparts depends on.
void Flatten(GameObject& _Root, std::vector<GameObject*>& _Out)
{
    _Out.push_back(&_Root);
    for (Transform* child : _Root.GetTransform()->GetChildren()) Flatten(*child->GetGameObject(), _Out);
}

// Where every object of the hierarchy was when the cut was asked for.
struct Pose {
    Ref<Transform> transform;
    Matrix4x4 matrix;
};
using Poses = std::vector<Pose>;

Poses CapturePoses(GameObject& _Root)
{
    std::vector<GameObject*> objects;
    Flatten(_Root, objects);
    Poses poses;
    for (GameObject* object : objects) poses.push_back({object->GetTransform(), object->GetTransform()->LocalToWorldMatrix()});
    return poses;
}

// An object that was not recorded gives its present matrix. SliceNow relies on this: it passes an
// empty list, so each lookup falls through to the current pose.
Matrix4x4 PoseOf(const Poses& _Poses, const Transform& _Transform)
{
    for (const Pose& pose : _Poses) {
        if (pose.transform == &_Transform) return pose.matrix;
    }
    return _Transform.LocalToWorldMatrix();
}

// The copy's component for a component of the original, found by place: right after the copy
// the two hierarchies have the same objects with the same components in the same order.
class Counterparts {
public:
    // Takes the object lists once, right after the copy. Component lists are read afresh at each
    // call of Of, so a component added to one object has to be matched on its twin to keep later
    // indices in step.
    Counterparts(GameObject& _Original, GameObject& _Copy)
    {
        Flatten(_Original, m_Original);
        Flatten(_Copy, m_Copy);
    }

    // Gives null when the component's object is outside the original hierarchy, or when the
    // component at the same index of the copy is not a T. Callers skip such an item and leave it
    // as it is.
    template <class T>
    T* Of(const T& _Component) const
    {
        const auto object = std::find(m_Original.begin(), m_Original.end(), _Component.GetGameObject());
        if (object == m_Original.end()) return nullptr;
        const size_t index = static_cast<size_t>(object - m_Original.begin());
        if (index >= m_Copy.size()) return nullptr;
        const auto& mine = (*object)->GetAllComponents();
        const auto& theirs = m_Copy[index]->GetAllComponents();
        for (size_t k = 0; k < mine.size() && k < theirs.size(); ++k) {
            if (mine[k].get() == &_Component) return dynamic_cast<T*>(theirs[k].get());
        }
        return nullptr;
    }

    const std::vector<GameObject*>& Originals() const { return m_Original; }

private:
    std::vector<GameObject*> m_Original;
    std::vector<GameObject*> m_Copy;
};

// Changes the given mesh in place and returns the same pointer, so it is meant for a mesh just
// built, not for a shared one. Vertices are turned first and moved afterwards; normals are only
// turned. Tangents are dropped, since the old ones would no longer fit the turned shape.
std::shared_ptr<Mesh> Placed(std::shared_ptr<Mesh> _Mesh, const Vector3& _Offset, const Quaternion& _Rotation)
{
    std::vector<Vector3> vertices = _Mesh->GetVertices(), normals = _Mesh->GetNormals();
    for (Vector3& v : vertices) v = _Offset + _Rotation * v;
    for (Vector3& n : normals) n = _Rotation * n;
    _Mesh->SetVertices(std::move(vertices));
    _Mesh->SetNormals(std::move(normals));
    _Mesh->SetTangents({});
    return _Mesh;
}

// A collider's shape as a closed mesh in its object's space.
std::shared_ptr<const Mesh> ShapeMesh(const Collider& _Collider)
{
    // Returned as the very object the collider holds, not a copy: Apply compares this pointer with
    // the meshes it has already cut. It can be null, and the collider is then left alone.
    if (const auto* mesh = dynamic_cast<const MeshCollider*>(&_Collider)) return mesh->GetMesh();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&_Collider)) {
        return Placed(BuildPrimitive({PrimitiveShape::BOX, glm::abs(box->m_Size)}), box->m_Center, QuaternionIdentity);
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&_Collider)) {
        const float diameter = 2.0f * std::abs(sphere->m_Radius);
        return Placed(BuildPrimitive({PrimitiveShape::SPHERE, Vector3(diameter), 0.0f, c_RoundSegments, c_RoundRings}), sphere->m_Center, QuaternionIdentity);
    }
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&_Collider)) {
        const float diameter = 2.0f * std::abs(capsule->m_Radius);
        Vector3 axis(0.0f);
        // The direction's value serves as the axis index, 0 for x, 1 for y and 2 for z.
        axis[static_cast<int>(capsule->m_Direction)] = 1.0f;
        // The height includes the round ends, so it cannot be less than the diameter: a radius of
        // 0.5 with a height of 0.4 is built 1 wide and 1 high. The capsule is built upright and
        // turned to its axis by Placed.
        auto mesh = BuildPrimitive({PrimitiveShape::CAPSULE, {diameter, std::max(std::abs(capsule->m_Height), diameter), diameter}, 0.0f, c_RoundSegments, c_RoundRings / 2});
        return Placed(mesh, capsule->m_Center, FromToRotation(VectorUp, axis));
    }
    return nullptr;
}

void RemoveCollider(Collider& _Collider)
{
    // Switched off first, so that it is already disabled for as long as it takes to be destroyed.
    _Collider.SetEnabled(false);
    Destroy(&_Collider);
}

// Gives a collider the cut shape: a mesh collider keeps its place, any other is replaced by one.
void FitCollider(Collider& _Collider, std::shared_ptr<const Mesh> _Shape)
{
    if (auto* mesh = dynamic_cast<MeshCollider*>(&_Collider)) {
        mesh->SetMesh(std::move(_Shape));
        return;
    }
    GameObject& object = *_Collider.GetGameObject();
    auto* made = object.AddComponent<MeshCollider>();
    made->SetMesh(std::move(_Shape));
    made->SetTrigger(_Collider.IsTrigger());
    made->SetFriction(_Collider.GetFriction());
    made->SetBounciness(_Collider.GetBounciness());
    made->SetRollingFriction(_Collider.GetRollingFriction());
    // Has to be read before RemoveCollider, which switches the old collider off; afterwards the
    // new one would be disabled as well.
    made->SetEnabled(_Collider.IsEnabled());
    // Put directly before the old collider, so that the new one takes over its place in the
    // component order. Fitting both pieces this way keeps their lists alike for later lookups by
    // index.
    object.MoveComponentBefore(*made, _Collider);
    RemoveCollider(_Collider);
}

// A part that lies wholly on the other side shows nothing on this piece.
void RemoveMesh(MeshFilter& _Filter)
{
    if (auto* renderer = _Filter.GetComponent<MeshRenderer>()) {
        renderer->SetEnabled(false);
        Destroy(renderer);
    }
    if (auto* primitive = _Filter.GetComponent<PrimitiveMesh>()) Destroy(primitive);
    _Filter.SetSharedMesh(nullptr);
}

// The sub-mesh for a part's caps: the one its renderer draws with the cut material, else a new
// one after the mesh's own; without a cut material, the first (the part's own material).
int CapSubMesh(const MeshRenderer* _Renderer, const Mesh& _Mesh, const std::shared_ptr<Material>& _CutMaterial)
{
    if (!_CutMaterial) return 0;
    if (_Renderer) {
        const auto& materials = _Renderer->GetSharedMaterials();
        // Runs up to the smaller of the two counts, as a material without a sub-mesh draws nothing
        // that caps could join. With two sub-meshes and materials (A, C), cut material C gives 1;
        // a material found nowhere gives 2, one past the last sub-mesh.
        for (int i = 0; i < _Mesh.GetSubMeshCount() && i < static_cast<int>(materials.size()); ++i) {
            if (materials[static_cast<size_t>(i)] == _CutMaterial) return i;
        }
    }
    return _Mesh.GetSubMeshCount();
}

void AddCapMaterial(MeshRenderer* _Renderer, int _SubMesh, int _SubMeshCount, const std::shared_ptr<Material>& _CutMaterial)
{
    // An index below the old count means the caps joined a sub-mesh that already has its material.
    if (!_Renderer || _SubMesh < _SubMeshCount) return;
    std::vector<std::shared_ptr<Material>> materials = _Renderer->GetSharedMaterials();
    // Every sub-mesh of the part keeps the material it had.
    if (static_cast<int>(materials.size()) < _SubMeshCount) materials.resize(static_cast<size_t>(_SubMeshCount), materials.empty() ? nullptr : materials.back());
    // Inserted at the new sub-mesh's index, not appended, since materials are matched to
    // sub-meshes by place. With two sub-meshes, materials (A) and cut material C, the list is
    // first filled up to (A, A) and then becomes (A, A, C). Materials past the sub-mesh count move
    // up by one.
    materials.insert(materials.begin() + _SubMeshCount, _CutMaterial);
    _Renderer->SetSharedMaterials(std::move(materials));
}

// Whether a body keeps a collider of its own on its piece.
bool HasShape(const Rigidbody& _Body)
{
    for (const Collider* collider : _Body.GetComponentsInChildren<Collider>(true)) {
        if (collider->IsEnabled() && collider->GetGameObject()->IsActiveInHierarchy() && PhysicsWorld::BodyOf(*collider->GetGameObject()) == &_Body) return true;
    }
    return false;
}

void RemoveJoint(Joint& _Joint)
{
    if (!_Joint.IsEnabled()) return;
    _Joint.SetEnabled(false);
    Destroy(&_Joint);
}

// On each piece a joint holds on only where both of its bodies keep a shape and its point lies on
// that piece's side of the plane (the two parts it joined are still in one piece); a body left
// without a shape goes with it, except the piece's root's, which the caller moves.
void FitJoints(const Counterparts& _Counterparts, GameObject& _Negative, GameObject& _Positive, const Plane& _Plane, const Poses& _Poses)
{
    auto holds = [](const Joint& _Joint) {
        const Rigidbody* body = _Joint.GetComponent<Rigidbody>();
        const Rigidbody* connected = _Joint.m_ConnectedBody.Get();
        return body && HasShape(*body) && (!_Joint.m_ConnectedBody.GetUnchecked() || (connected && HasShape(*connected)));
    };
    for (Joint* joint : _Negative.GetComponentsInChildren<Joint>(true)) {
        Joint* twin = _Counterparts.Of(*joint);
        const float side = _Plane.GetDistanceToPoint(MultiplyPoint(PoseOf(_Poses, *joint->GetTransform()), joint->m_Anchor));
        const bool keepNegative = side <= 0.0f && holds(*joint);
        const bool keepPositive = side >= 0.0f && twin && holds(*twin);
        if (!keepNegative) RemoveJoint(*joint);
        if (twin && !keepPositive) RemoveJoint(*twin);
    }
    for (GameObject* piece : {&_Negative, &_Positive}) {
        for (Rigidbody* body : piece->GetComponentsInChildren<Rigidbody>(true)) {
            if (body->GetGameObject() == piece || HasShape(*body)) continue;
            for (Joint* joint : body->GetGameObject()->GetComponents<Joint>()) RemoveJoint(*joint);
            body->SetEnabled(false);
            Destroy(body);
        }
    }
}

SliceResult Apply(const SliceRequest& _Request, const Poses& _Poses)
{
    SliceResult result;
    result.m_ExtraData = _Request.m_ExtraData;
    GameObject* root = _Request.m_Target.m_Object.Get();
    if (!root) return result;
    const Plane& plane = _Request.m_Plane;

    struct Part {
        MeshFilter* filter;
        Matrix4x4 pose;
        PlaneSide side;
    };
    std::vector<Part> parts;
    bool negative = false, positive = false;
    for (MeshFilter* filter : root->GetComponentsInChildren<MeshFilter>(true)) {
        if (!filter->GetSharedMesh()) continue;
        const Matrix4x4 pose = PoseOf(_Poses, *filter->GetTransform());
        const PlaneSide side = MeshSplit::Classify(*filter->GetSharedMesh(), pose, plane);
        negative = negative || side != PlaneSide::POSITIVE;
        positive = positive || side != PlaneSide::NEGATIVE;
        parts.push_back({filter, pose, side});
    }
    if (!negative || !positive) return result;

    // Both pieces keep the pose of the cut: a copy could not carry on the original's animation.
    for (Animator* animator : root->GetComponentsInChildren<Animator>(true)) animator->SetEnabled(false);
    GameObject* copy = Instantiate(*root, root->GetTransform()->GetParent());
    const Counterparts counterparts(*root, *copy);

    const Sliceable* sliceable = root->GetComponent<Sliceable>();
    const std::shared_ptr<Material> cutMaterial = sliceable ? sliceable->m_CutMaterial : nullptr;
    MeshSplit::CapSettings cap;
    cap.uvScale = sliceable ? sliceable->m_CutUvScale : 1.0f;

    // Meshes, remembering the halves of each one for a mesh collider beside it that uses it.
    struct Cut {
        const Transform* transform;
        std::shared_ptr<const Mesh> mesh;
        MeshHalves halves;
    };
    std::vector<Cut> cut;
    for (const Part& part : parts) {
        MeshFilter* other = counterparts.Of(*part.filter);
        if (!other) continue;
        if (part.side == PlaneSide::NEGATIVE) {
            RemoveMesh(*other);
            continue;
        }
        if (part.side == PlaneSide::POSITIVE) {
            RemoveMesh(*part.filter);
            continue;
        }
        const std::shared_ptr<Mesh> mesh = part.filter->GetSharedMesh();
        MeshRenderer* renderer = part.filter->GetComponent<MeshRenderer>();
        cap.subMesh = CapSubMesh(renderer, *mesh, cutMaterial);
        const MeshHalves halves = MeshSplit::Split(*mesh, part.pose, plane, cap);
        cut.push_back({part.filter->GetTransform(), mesh, halves});
        part.filter->SetSharedMesh(halves.negative);
        other->SetSharedMesh(halves.positive);
        AddCapMaterial(renderer, cap.subMesh, mesh->GetSubMeshCount(), cutMaterial);
        AddCapMaterial(other->GetComponent<MeshRenderer>(), cap.subMesh, mesh->GetSubMeshCount(), cutMaterial);
        // It no longer describes the mesh (and would put the whole shape back on a copy).
        for (MeshFilter* filter : {part.filter, other}) {
            if (auto* primitive = filter->GetComponent<PrimitiveMesh>()) Destroy(primitive);
        }
    }

    for (const Ref<Collider>& handle : _Request.m_Target.m_Colliders) {
        Collider* collider = handle.Get();
        if (!collider) continue;
        Collider* other = counterparts.Of(*collider);
        if (!other) continue;
        const std::shared_ptr<const Mesh> shape = ShapeMesh(*collider);
        if (!shape) continue;
        const Matrix4x4 pose = PoseOf(_Poses, *collider->GetTransform());
        const auto known = std::find_if(cut.begin(), cut.end(), [&](const Cut& _Cut) { return _Cut.mesh == shape && _Cut.transform == collider->GetTransform(); });
        const MeshHalves halves = known != cut.end() ? known->halves : MeshSplit::Split(*shape, pose, plane);
        switch (halves.side) {
        case PlaneSide::NEGATIVE: RemoveCollider(*other); break;
        case PlaneSide::POSITIVE: RemoveCollider(*collider); break;
        case PlaneSide::BOTH:
            FitCollider(*collider, halves.negative);
            FitCollider(*other, halves.positive);
            break;
        }
    }

    FitJoints(counterparts, *root, *copy, plane, _Poses);

    // The copy's bodies move on as the original's did.
    for (GameObject* object : counterparts.Originals()) {
        for (Rigidbody* body : object->GetComponents<Rigidbody>()) {
            if (Rigidbody* twin = counterparts.Of(*body)) {
                twin->SetVelocity(body->GetVelocity());
                twin->SetAngularVelocity(body->GetAngularVelocity());
            }
        }
    }

    result.m_IsCut = true;
    result.m_Negative = root;
    result.m_Positive = copy;
    return result;
}

void Finish(const SliceRequest& _Request, const Poses& _Poses, const SliceCallback& _Callback)
{
    const SliceResult result = Apply(_Request, _Poses);
    // A failing handler is reported like a failing hook, and the other still runs.
    if (GameObject* cutObject = _Request.m_Target.m_Object.Get()) {
        if (Sliceable* sliceable = cutObject->GetComponent<Sliceable>()) {
            try {
                sliceable->OnSliceFinished(result);
            } catch (const AssetError&) {
                throw;
            } catch (const std::exception& error) {
                ReportComponentError(*sliceable, "OnSliceFinished", error);
            }
        }
    }
    if (_Callback) {
        try {
            _Callback(result);
        } catch (const AssetError&) {
            throw;
        } catch (const std::exception& error) {
            Log::Error(std::string("slice callback: ") + error.what());
        }
    }
    // The copy was made while the original carried its runner, so it has one too, and Slice would
    // refuse it for as long as that stayed. When nothing was cut the positive handle is empty and
    // just the original is handled.
    for (const Ref<GameObject>& piece : {_Request.m_Target.m_Object, result.m_Positive}) {
        if (GameObject* object = piece.Get()) Destroy(object->GetComponent<SliceRunner>());
    }
}

} // namespace

SliceTarget::SliceTarget(GameObject& _Object, const std::vector<Collider*>& _Colliders) : m_Object(&_Object)
{
    for (Collider* collider : _Colliders) m_Colliders.emplace_back(collider);
}

SliceTarget SliceTarget::Hierarchy(GameObject& _Object) { return SliceTarget(_Object, _Object.GetComponentsInChildren<Collider>(true)); }

namespace MeshSlicer {

bool Slice(const SliceRequest& _Request, SliceCallback _Callback)
{
    GameObject* object = _Request.m_Target.m_Object.Get();
    // The runner doubles as the mark of a cut under way: while it is there, a second request is
    // turned down.
    if (!object || object->IsPendingDestroy() || object->GetComponent<SliceRunner>()) return false;
    SliceRunner* runner = object->AddComponent<SliceRunner>();
    // Everything is captured by value because the request may be gone by the time this runs. The
    // poses are computed here, as the lambda is made, which fixes the cut to this moment even if
    // the objects move before it is applied.
    runner->Defer([request = _Request, poses = CapturePoses(*object), callback = std::move(_Callback)] { Finish(request, poses, callback); });
    return true;
}

SliceResult SliceNow(const SliceRequest& _Request) { return Apply(_Request, {}); }

} // namespace MeshSlicer

} // namespace Engine
