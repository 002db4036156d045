#pragma once

namespace Engine {
// The core's own component types, for asset files.
void RegisterCoreTypes();
} // namespace Engine
