/*
 * Makes the rendering components and assets known by type: first the types in the TypeRegistry,
 * then one loader per asset type in the AssetDatabase. The loaders are only stored here; no asset
 * is read by this code itself.
 */
#include "platform/render/RenderTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialImageEffect.h"
#include "platform/render/MeshAsset.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"

namespace Engine {

void RegisterRenderTypes()
{
    TypeRegistry::Register<Camera>();
    TypeRegistry::Register<Light>();
    TypeRegistry::Register<RenderSettings>();
    TypeRegistry::Register<MeshFilter>();
    TypeRegistry::Register<MeshRenderer>();
    TypeRegistry::Register<PrimitiveMesh>();
    TypeRegistry::Register<ParticleSystem>();
    TypeRegistry::Register<ParticleBurst>();
    TypeRegistry::Register<ParticleSystemRenderer>();
    TypeRegistry::Register<TrailRenderer>();
    TypeRegistry::Register<MaterialImageEffect>();

    // LoadPng wants a full file path plus the asset path and knows nothing of the database, so
    // this lambda adapts it to the loader signature. The other three loaders are passed directly
    // as functions, so changing the parameters of one means changing it here as well.
    AssetDatabase::RegisterLoader<Texture>([](AssetDatabase& _Assets, const std::string& _Path) {
        return Texture::LoadPng(_Assets.FullPath(_Path).string(), _Path);
    });
    AssetDatabase::RegisterLoader<Shader>(&Shader::Load);
    AssetDatabase::RegisterLoader<Material>(&Material::Load);
    AssetDatabase::RegisterLoader<Mesh>(&LoadMeshAsset);
}

} // namespace Engine
