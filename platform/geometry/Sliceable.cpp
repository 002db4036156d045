/*
 * Routes a cut request to the mesh slicer: Slice goes through StartSlice, which turns it away
 * while the object carries a SliceRunner and otherwise passes on what the virtual PrepareData
 * built, so an override shapes the cut.
 */
#include "platform/geometry/Sliceable.h"
#include "platform/assets/Fields.h"
#include "platform/geometry/SliceRunner.h"
#include "platform/render/Material.h"

namespace Engine {

FORGE_DEFINE_TYPE(Sliceable)

void Sliceable::DeclareFields(Fields<Sliceable>& _Fields)
{
    _Fields.Add("m_CutMaterial", &Sliceable::m_CutMaterial);
    _Fields.Add("m_CutUvScale", &Sliceable::m_CutUvScale);
}

SliceRequest Sliceable::PrepareData(const Plane& _Plane) { return SliceRequest(_Plane, SliceTarget::Hierarchy(*GetGameObject())); }

void Sliceable::OnSliceFinished(const SliceResult&) {}

// The result is dropped here, so a refused request ends without its callback being run.
void Sliceable::Slice(const Plane& _Plane, int, SliceCallback _Callback) { StartSlice(_Plane, std::move(_Callback)); }

bool Sliceable::IsSliceUnderWay() const { return GetComponent<SliceRunner>() != nullptr; }

bool Sliceable::StartSlice(const Plane& _Plane, SliceCallback _Callback)
{
    if (IsSliceUnderWay()) return false;
    return MeshSlicer::Slice(PrepareData(_Plane), std::move(_Callback));
}

} // namespace Engine
