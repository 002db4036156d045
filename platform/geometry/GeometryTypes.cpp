/*
 * Enters the geometry types in the type registry with one call.
 */
#include "platform/geometry/GeometryTypes.h"
#include "platform/geometry/BezierPath.h"
#include "platform/geometry/SliceRunner.h"
#include "platform/geometry/Sliceable.h"

namespace Engine {

void RegisterGeometryTypes()
{
    TypeRegistry::Register<BezierPath>();
    TypeRegistry::Register<Sliceable>();
    // MeshSlicer::Slice adds this one itself, to an object whose cut is pending.
    TypeRegistry::Register<SliceRunner>();
}

} // namespace Engine
