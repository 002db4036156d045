#include "platform/animation/Animator.h"
#include "platform/app/App.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Transform.h"
#include "platform/geometry/BezierPath.h"
#include "platform/geometry/SliceRunner.h"
#include "platform/geometry/Sliceable.h"
#include "platform/gl/UiRenderer.h"
#include "platform/physics/BallJoint.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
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
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PictureRasterizer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace Engine {

void RegisterPlatformTypes()
{
    TypeRegistry::Register<Transform>();
    TypeRegistry::Register<RectTransform>();
    TypeRegistry::Register<Canvas>();
    TypeRegistry::Register<CanvasGroup>();
    TypeRegistry::Register<Image>();
    TypeRegistry::Register<Text>();
    TypeRegistry::Register<Button>();
    TypeRegistry::Register<HorizontalLayoutGroup>();
    TypeRegistry::Register<VerticalLayoutGroup>();
    TypeRegistry::Register<LayoutElement>();
    TypeRegistry::Register<BoxCollider>();
    TypeRegistry::Register<SphereCollider>();
    TypeRegistry::Register<CapsuleCollider>();
    TypeRegistry::Register<MeshCollider>();
    TypeRegistry::Register<Rigidbody>();
    TypeRegistry::Register<BallJoint>();
    TypeRegistry::Register<HingeJoint>();
    TypeRegistry::Register<Animator>();
    TypeRegistry::Register<BezierPath>();
    TypeRegistry::Register<Sliceable>();
    TypeRegistry::Register<SliceRunner>();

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

    AssetDatabase::RegisterLoader<Texture>([](AssetDatabase& _Assets, const std::string& _Path) {
        return Texture::LoadPng(_Assets.FullPath(_Path).string(), _Path);
    });
    AssetDatabase::RegisterLoader<Sprite>(LoadPictureAsset);
    AssetDatabase::RegisterLoader<Font>(LoadFontAsset);
    // Controllers are checked as they load, so that a misspelt state names its file and field.
    AssetDatabase::RegisterLoader<AnimatorController>(&AnimatorController::Load);
    AssetDatabase::RegisterLoader<Shader>(&Shader::Load);
    AssetDatabase::RegisterLoader<Material>(&Material::Load);
    AssetDatabase::RegisterLoader<Mesh>(&LoadMeshAsset);
    AssetDatabase::RegisterLoader<AudioClip>([](AssetDatabase& _Assets, const std::string& _Path) {
        return AudioClip::LoadVorbis(_Assets.FullPath(_Path), _Path);
    });
    UiRenderer::Install();
}

} // namespace Engine
