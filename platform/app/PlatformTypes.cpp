#include "platform/app/App.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Transform.h"
#include "platform/render/Texture.h"

namespace Engine {

void RegisterPlatformTypes()
{
    TypeRegistry::Register<Transform>();

    AssetDatabase::RegisterLoader<Texture>([](AssetDatabase& _Assets, const std::string& _Path) {
        return Texture::LoadPng(_Assets.FullPath(_Path).string(), _Path);
    });
}

} // namespace Engine
