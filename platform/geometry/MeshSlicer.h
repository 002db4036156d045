#pragma once
// The mesh slicer: cuts an object hierarchy of rigid meshes, in its current pose, by a world
// plane into the piece on the negative side and the piece on the positive side.
//
//   SliceRequest request{plane, SliceTarget::Hierarchy(*enemy)};
//   MeshSlicer::Slice(request, [this](const SliceResult& _Result) { ... });
//
// The cut object itself becomes the negative piece; a copy of it (Instantiate: every component,
// a Sliceable among them) becomes the positive piece, next to it under the same parent. In a
// later frame, on the main thread:
//   - every mesh (MeshFilter) of the hierarchy that the plane crosses is split and capped
//     (MeshSplit); a part wholly on one side keeps its mesh on that piece and loses its renderer
//     and mesh on the other. Caps use the Sliceable's m_CutMaterial (a sub-mesh and material
//     slot of their own; without one, the part's first material) with m_CutUvScale;
//   - the target's colliders are fitted to the pieces: one wholly on a side stays on that
//     piece only; one the plane crosses becomes, on each piece, a mesh collider of its cut shape
//     (its convex hull in a body), in the old one's place on its object, with its trigger flag,
//     friction, bounciness and rolling friction; other colliders stay as they are on both;
//   - joints (a ragdoll's limbs) stay on a piece only where both of their bodies keep a
//     collider there and the joint's point lies on that piece's side of the plane; a joint cut
//     through is dropped, and a body left without a collider on a piece goes from it (the root's
//     body stays);
//   - the animators of the hierarchy are switched off on both pieces (a copy cannot carry on the
//     original's animation state), so both keep the pose of the cut; bodies are copied with
//     the velocity and spin they had;
//   - then the finish handler (Sliceable::OnSliceFinished) of the cut object's Sliceable, then
//     the caller's callback, each with the result.
// A plane that leaves every mesh on one side cuts nothing: both handlers get a result with
// m_IsCut false and no pieces. While a cut is under way the object carries a SliceRunner (the
// slicer's deferred-action component, through which the cut runs); both pieces lose theirs once
// the handlers have run. An object destroyed before its cut is applied gets no handler calls.
// The cut uses the pose the hierarchy had when the cut was asked for.

#include "platform/core/Object.h"
#include "platform/math/Plane.h"

#include <any>
#include <functional>
#include <vector>

namespace Engine {

class Collider;
class GameObject;

// What to cut: an object with everything below it, and the colliders to fit to the pieces.
struct SliceTarget {
    Ref<GameObject> m_Object;
    std::vector<Ref<Collider>> m_Colliders;

    SliceTarget() = default;
    SliceTarget(GameObject& _Object, const std::vector<Collider*>& _Colliders);
    // Every collider of the hierarchy, those of inactive objects included.
    static SliceTarget Hierarchy(GameObject& _Object);
};

struct SliceRequest {
    Plane m_Plane; // world space
    SliceTarget m_Target;
    // Handed back in the result as it is.
    std::any m_ExtraData;

    SliceRequest() = default;
    SliceRequest(const Plane& _Plane, SliceTarget _Target, std::any _ExtraData = {})
        : m_Plane(_Plane), m_Target(std::move(_Target)), m_ExtraData(std::move(_ExtraData))
    {
    }
};

struct SliceResult {
    bool m_IsCut = false;
    Ref<GameObject> m_Negative; // the cut object itself
    Ref<GameObject> m_Positive; // its copy
    std::any m_ExtraData;
};

using SliceCallback = std::function<void(const SliceResult&)>;

namespace MeshSlicer {

// Asks for a cut, applied in a later frame. False, and nothing happens, when the object is
// gone or a cut of it is already under way. _Callback may be empty.
bool Slice(const SliceRequest& _Request, SliceCallback _Callback);

// The cut now, in the current pose, without the handlers: for tools, tests and benchmarks.
SliceResult SliceNow(const SliceRequest& _Request);

} // namespace MeshSlicer

} // namespace Engine
