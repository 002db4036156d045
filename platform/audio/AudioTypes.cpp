/*
 * Registers the loader that turns an asset path into an AudioClip by decoding the file at its full
 * path.
 */
#include "platform/audio/AudioTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioClip.h"

namespace Engine {

void RegisterAudioTypes()
{
    AssetDatabase::RegisterLoader<AudioClip>([](AssetDatabase& _Assets, const std::string& _Path) {
        return AudioClip::LoadVorbis(_Assets.FullPath(_Path), _Path);
    });
}

} // namespace Engine
