#pragma once

namespace Engine {
// The animator for asset files, and the loader of its controllers.
void RegisterAnimationTypes();
} // namespace Engine
