/*
 * Adds a blurred glow around chosen objects to the camera's picture. A command buffer, run before
 * the image effects, draws the registered objects in their glow colours into _GlowMap;
 * OnRenderImage then blurs at quarter size and adds the result to the picture. The buffer is a
 * recording, so it is thrown away and rebuilt whenever the registry reports a change. To save
 * work, the blur passes cover only the screen area the glow can reach.
 */
#include "game/fx/BloomEngine.h"
#include "game/fx/BloomRegistry.h"
#include "game/fx/SelectiveBloom.h"
#include "platform/assets/Fields.h"
#include "platform/render/Camera.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/Graphics.h"
#include "platform/math/Bounds.h"
#include "platform/math/Mathf.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    // Uses only a registry that already exists; without one there is nothing to take the glow out
    // of.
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
    // Unsubscribes first, so that no registry change can build a new buffer while this component
    // is disabled.
    m_GlowSubscription.Reset();
    Reset();
}

void BloomEngine::OnGlowObjectsChanged()
{
    // The object list, colours and strengths are fixed when the buffer is built, so a change needs
    // a new one.
    Reset();
    SetupIfNecessary();
}

void BloomEngine::Reset()
{
    // The camera must let go of the old buffer before the pointer is dropped, or it would go on
    // drawing it beside the next one.
    if (_buffer && _camera) _camera->RemoveCommandBuffer(CameraEvent::BEFORE_IMAGE_EFFECTS, _buffer);
    _buffer.reset();
}

void BloomEngine::SetupIfNecessary()
{
    // The camera comes first because BuildCommand attaches the buffer to it.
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
            // The draws run later, when the camera executes the buffer, so glows with different
            // colours and strengths need a material each.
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
    // A 1920 by 1080 picture is blurred at 480 by 270; the texel sizes below refer to these small
    // targets.
    const int width = _Source->GetWidth() / 4;
    const int height = _Source->GetHeight() / 4;
    const std::shared_ptr<RenderTexture> across = RenderTexture::GetTemporary(width, height, 0, RenderTextureFormat::RGBA_HALF);
    const std::shared_ptr<RenderTexture> down = RenderTexture::GetTemporary(width, height, 0, RenderTextureFormat::RGBA_HALF);
    // How far the blur carries the glow, in texels of the small targets: the taps' reach and
    // the box each tap averages (across only), plus one for their filtering. Each pass draws a
    // little more than the next one reads, so nothing outside the glow's reach is drawn or read
    // that is not black; the picture is the same as drawn whole.
    const Vector4 glow = GlowArea(*_Source);
    // Only whole steps of Radius count, up to 16: Radius 2.7 with Step 1.5 reaches 2 * 1.5 = 3
    // texels.
    const float reach = std::floor(Mathf::Clamp(Radius, 0.0f, 16.0f)) * Step;
    // The max keeps the division valid when a picture under 4 pixels gives a size of 0.
    const float texelX = 1.0f / static_cast<float>(std::max(1, width)), texelY = 1.0f / static_cast<float>(std::max(1, height));
    auto around = [&](float _X, float _Y) { return glow + Vector4(-_X * texelX, -_Y * texelY, _X * texelX, _Y * texelY); };
    const float acrossReach = reach + 1.25f, downReach = reach + 1.0f;
    // The whole picture is copied first, because the last pass draws only the glow's area and
    // would leave the rest unwritten.
    Graphics::Blit(_Source, _Destination, _material, c_CopyPass);
    // For a reach of 3, the margins across and down are 7.25 and 11 texels here, then 6.25 and 6,
    // then 5.25 and 5. The down pass reads 4 texels beyond its own 6, which the 11 drawn here
    // cover. A change to one margin must keep this nesting.
    Graphics::BlitArea(_Source, across.get(), _material, c_BlurAcrossPass, around(acrossReach + 3.0f, 2.0f * downReach + 3.0f));
    Graphics::BlitArea(across.get(), down.get(), _material, c_BlurDownPass, around(acrossReach + 2.0f, downReach + 2.0f));
    Graphics::BlitArea(down.get(), _Destination, _material, c_AddPass, around(acrossReach + 1.0f, downReach + 1.0f));
    // Both targets go back only after the last pass has read them.
    RenderTexture::ReleaseTemporary(across);
    RenderTexture::ReleaseTemporary(down);
}

// Measures the screen rectangle around all glowing renderers, as low x, low y, high x, high y in
// fractions of the picture. The whole picture is the fallback when the area can't be measured.
Vector4 BloomEngine::GlowArea(const RenderTexture& _Picture) const
{
    const Vector4 whole(0.0f, 0.0f, 1.0f, 1.0f);
    const Ref<BloomRegistry> registry = BloomRegistry::Existing();
    if (!registry || !_camera) return whole;
    const float width = static_cast<float>(_Picture.GetWidth()), height = static_cast<float>(_Picture.GetHeight());
    Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Ref<SelectiveBloom>& glow : registry->Objects()) {
        if (!glow) continue;
        const Renderer* renderer = glow->GetComponent<Renderer>();
        if (!renderer) continue;
        const Bounds bounds = renderer->GetBounds();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of corner pick the signs: 5 is binary 101, which gives (1, -1, 1).
            const Vector3 offset((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
            const Vector3 screen = _camera->WorldToScreenPoint(bounds.center + offset * bounds.extents);
            // Behind the camera, or across its near plane, the projection folds over.
            if (screen.z < _camera->m_NearClipPlane) return whole;
            // Screen points are in pixels: x = 480 in a picture 1920 wide becomes 0.25. Values
            // outside 0..1 are kept for objects partly off screen.
            low = glm::min(low, Vector2(screen.x / width, screen.y / height));
            high = glm::max(high, Vector2(screen.x / width, screen.y / height));
        }
    }
    // If no renderer was measured, low still holds the largest float and high the lowest, so the
    // rectangle is inside out, not the whole picture.
    return Vector4(low.x, low.y, high.x, high.y);
}

} // namespace Game
