#pragma once

namespace Engine {
// The loader of sound clips.
void RegisterAudioTypes();
} // namespace Engine
