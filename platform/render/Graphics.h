#pragma once
// Immediate drawing for image effects and tools: blits and camera renders on request. They
// draw when a rendering backend runs and do nothing in headless runs.

#include "platform/math/MathTypes.h"

#include <memory>

namespace Engine {

class Camera;
class Material;
class RenderTexture;
class Shader;

namespace Graphics {
// Draws _Source over the whole of _Destination (nullptr: the target of the camera being
// drawn, or the screen) through pass _Pass of the material (-1: every pass); the material's
// shader reads the source as "_MainTex". Without a material it is a plain copy.
void Blit(const RenderTexture* _Source, const RenderTexture* _Destination, const Material* _Material = nullptr, int _Pass = -1);
inline void Blit(const RenderTexture* _Source, const RenderTexture* _Destination, const std::shared_ptr<Material>& _Material, int _Pass = -1)
{
    Blit(_Source, _Destination, _Material.get(), _Pass);
}
// The same over a part of _Destination only: _Area is (left, bottom, right, top) as shares of
// its width and height, clamped to 0..1; the rest of it keeps what it holds, and an empty area
// draws nothing. An effect whose result is known to be nothing outside an area (a glow around
// a few objects) draws only there.
void BlitArea(const RenderTexture* _Source, const RenderTexture* _Destination, const Material* _Material, int _Pass, const Vector4& _Area);
inline void BlitArea(const RenderTexture* _Source, const RenderTexture* _Destination, const std::shared_ptr<Material>& _Material, int _Pass, const Vector4& _Area)
{
    BlitArea(_Source, _Destination, _Material.get(), _Pass, _Area);
}
// Draws a texture on top of the finished frame this frame, in screen pixels (x, y from the
// bottom-left, width, height): a debug view.
void DrawTexture(const Vector4& _ScreenRect, std::shared_ptr<RenderTexture> _Texture);
// Whether cameras' pictures can be post-processed: a rendering backend runs (never headless).
bool SupportsImageEffects();
} // namespace Graphics

// What the rendering backend offers to render data. The backend registers itself while alive.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    static RenderDevice* Current();
    static void SetCurrent(RenderDevice* _Device);

    // _Area: nullptr for the whole destination, else as in Graphics::BlitArea.
    virtual void Blit(const RenderTexture* _Source, const RenderTexture* _Destination, const Material* _Material, int _Pass, const Vector4* _Area) = 0;
    // Draws one camera now, into its target texture (or the screen), with every renderer drawn
    // by pass 0 of _Replacement instead of its own material when that is set (transparent ones
    // by its pass 1 if it has one, see Camera::RenderWithShader).
    virtual void RenderCamera(Camera& _Camera, const Shader* _Replacement) = 0;
    virtual void DrawTexture(const Vector4& _ScreenRect, std::shared_ptr<RenderTexture> _Texture) = 0;
};

} // namespace Engine
