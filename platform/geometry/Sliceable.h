#pragma once
// Sliceable: the base of components that let their object be cut by the mesh slicer (see
// MeshSlicer.h). Derived classes override its three hooks, in this order:
//   PrepareData(plane)           builds the slicer's request; by default the whole hierarchy
//                                with every collider in it, no extra data;
//   OnSliceFinished(result)      the slicer's finish handler, called on the cut object's
//                                sliceable (the negative piece's) before the caller's callback,
//                                also for a cut that missed (m_IsCut false); by default nothing;
//   Slice(plane, id, callback)   a request to cut, which may be refused silently. _SliceId tells
//                                the requests of one sweep apart (0: none); the base ignores it
//                                and hands the request on unless a cut is already under way.
// Its designer fields give the caps their look.

#include "platform/core/Component.h"
#include "platform/geometry/MeshSlicer.h"

#include <memory>

namespace Engine {

class Material;

class Sliceable : public Component {
    FORGE_OBJECT_TYPE(Sliceable, Component)
public:
    // The inside shown on the cut faces; none: each part's own first material.
    std::shared_ptr<Material> m_CutMaterial;
    // Texture repeats per metre on the cut faces.
    float m_CutUvScale = 2.0f;

    virtual SliceRequest PrepareData(const Plane& _Plane);
    virtual void OnSliceFinished(const SliceResult& _Result);
    virtual void Slice(const Plane& _Plane, int _SliceId, SliceCallback _Callback);

    // Whether a cut of this object is under way (it carries a SliceRunner).
    bool IsSliceUnderWay() const;

protected:
    // Hands PrepareData(_Plane) to the slicer; false when a cut is already under way.
    bool StartSlice(const Plane& _Plane, SliceCallback _Callback);
};

} // namespace Engine
