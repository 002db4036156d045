#include "game/fx/BloomEngine.h"
#include "game/fx/BloomRegistry.h"
#include "game/fx/SelectiveBloom.h"
#include "platform/assets/Fields.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"

namespace Game {

FORGE_DEFINE_TYPE(BloomEngine)

void BloomEngine::DeclareFields(Fields<BloomEngine>& _Fields)
{
    _Fields.Add("Radius", &BloomEngine::Radius);
    _Fields.Add("Step", &BloomEngine::Step);
    _Fields.Add("m_BloomShader", &BloomEngine::m_BloomShader);
    _Fields.Add("m_EmissionShader", &BloomEngine::m_EmissionShader);
}

void BloomEngine::Add(SelectiveBloom* _Glow)
{
    if (Ref<BloomRegistry> registry = BloomRegistry::Instance()) registry->Add(_Glow);
}

void BloomEngine::Remove(SelectiveBloom* _Glow)
{
    if (Ref<BloomRegistry> registry = BloomRegistry::Existing()) registry->Remove(_Glow);
}

void BloomEngine::OnEnable()
{
    if (Ref<BloomRegistry> registry = BloomRegistry::Instance()) {
        m_GlowSubscription = registry->GlowObjectsChanged.SubscribeScoped([this] { OnGlowObjectsChanged(); });
    }
    SetupIfNecessary();
}

void BloomEngine::OnDisable()
{
    m_GlowSubscription.Reset();
    Reset();
}

void BloomEngine::OnGlowObjectsChanged()
{
    Reset();
    SetupIfNecessary();
}

void BloomEngine::Reset()
{
    if (_buffer && _camera) _camera->RemoveCommandBuffer(CameraEvent::BEFORE_IMAGE_EFFECTS, _buffer);
    _buffer.reset();
}

void BloomEngine::SetupIfNecessary()
{
    if (!_camera) _camera = GetComponent<Camera>();
    if (!_buffer) BuildCommand();
    SetupMaterial();
}

void BloomEngine::SetupMaterial()
{
    if (!_material) _material = std::make_shared<Material>(m_BloomShader);
}

void BloomEngine::BuildCommand()
{
    _buffer = std::make_shared<CommandBuffer>("Selective Bloom");
    // Camera-sized (-1), so the glow keeps up with a resized window; half floats keep glow
    // stronger than white.
    _buffer->GetTemporaryRT("_GlowMap", -1, -1, 0, FilterMode::BILINEAR, RenderTextureFormat::RGBA_HALF);
    _buffer->SetRenderTarget("_GlowMap");
    _buffer->ClearRenderTarget(true, true, ColorBlack);
    if (Ref<BloomRegistry> registry = BloomRegistry::Instance()) {
        for (const Ref<SelectiveBloom>& glow : registry->Objects()) {
            if (!glow) continue;
            Renderer* renderer = glow->GetComponent<Renderer>();
            auto material = std::make_shared<Material>(m_EmissionShader);
            material->SetColor("_BloomColor", glow->Color);
            material->SetFloat("_Strength", glow->Strength);
            if (renderer && material) _buffer->DrawRenderer(renderer, material);
        }
    }
    _buffer->SetGlobalTexture("_GlowMap", "_GlowMap");
    _camera->AddCommandBuffer(CameraEvent::BEFORE_IMAGE_EFFECTS, _buffer);
    // The emission shader hides glow behind whatever stands in front of it.
    _camera->m_DepthTextureMode |= DepthTextureMode::DEPTH;
}

void BloomEngine::OnRenderImage(RenderTexture* _Source, RenderTexture* _Destination)
{
    SetupMaterial();
    _material->SetFloat("_Radius", Radius);
    _material->SetFloat("_Step", Step);
    const int width = _Source->GetWidth() / 4;
    const int height = _Source->GetHeight() / 4;
    const std::shared_ptr<RenderTexture> across = RenderTexture::GetTemporary(width, height, 0, RenderTextureFormat::RGBA_HALF);
    const std::shared_ptr<RenderTexture> down = RenderTexture::GetTemporary(width, height, 0, RenderTextureFormat::RGBA_HALF);
    Graphics::Blit(_Source, _Destination, _material, c_CopyPass);
    Graphics::Blit(_Source, across.get(), _material, c_BlurAcrossPass);
    Graphics::Blit(across.get(), down.get(), _material, c_BlurDownPass);
    Graphics::Blit(down.get(), _Destination, _material, c_AddPass);
    RenderTexture::ReleaseTemporary(across);
    RenderTexture::ReleaseTemporary(down);
}

} // namespace Game
