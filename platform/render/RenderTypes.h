#pragma once

namespace Engine {
// Renderers, cameras, lights, particles and the image effect for asset files; the loaders of
// textures, shaders, materials and meshes.
void RegisterRenderTypes();
} // namespace Engine
