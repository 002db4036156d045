#pragma once

namespace Engine {
// Colliders, bodies and joints, for asset files.
void RegisterPhysicsTypes();
} // namespace Engine
