#pragma once

namespace Engine {
// The interface's components for asset files; the loaders of pictures and fonts.
void RegisterUiTypes();
} // namespace Engine
