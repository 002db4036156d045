/*
 * Forwards immediate drawing requests to whichever render device is registered at that moment;
 * while none is, a request returns without drawing.
 */
#include "platform/render/Graphics.h"

namespace Engine {

// Not owned: SetCurrent copies the bare pointer and deletes nothing, so a device must be replaced
// or cleared here before it is destroyed.
static RenderDevice* s_Device = nullptr;

RenderDevice* RenderDevice::Current() { return s_Device; }
void RenderDevice::SetCurrent(RenderDevice* _Device) { s_Device = _Device; }

namespace Graphics {

void Blit(const RenderTexture* _Source, const RenderTexture* _Destination, const Material* _Material, int _Pass)
{
    if (s_Device) s_Device->Blit(_Source, _Destination, _Material, _Pass, nullptr);
}

void BlitArea(const RenderTexture* _Source, const RenderTexture* _Destination, const Material* _Material, int _Pass, const Vector4& _Area)
{
    if (s_Device) s_Device->Blit(_Source, _Destination, _Material, _Pass, &_Area);
}

void DrawTexture(const Vector4& _ScreenRect, std::shared_ptr<RenderTexture> _Texture)
{
    if (s_Device && _Texture) s_Device->DrawTexture(_ScreenRect, std::move(_Texture));
}

bool SupportsImageEffects() { return s_Device != nullptr; }

} // namespace Graphics

} // namespace Engine
