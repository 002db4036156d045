#pragma once

namespace Engine {
// Bezier paths and the slicer's components, for asset files.
void RegisterGeometryTypes();
} // namespace Engine
