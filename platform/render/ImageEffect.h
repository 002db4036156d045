#pragma once
// Post-processing of a camera's picture. A component on the camera's object that also derives
// from ImageEffect gets OnRenderImage after the camera has drawn (command lists at
// BEFORE_IMAGE_EFFECTS included): it must draw _Source into _Destination, usually with
// Graphics::Blit through a material pass. Several effects on one camera run in component
// order, each one's destination the next one's source. _Destination nullptr is the camera's
// final target (the screen, or its target texture). Only rendering backends call it: headless
// runs never do.

namespace Engine {

class RenderTexture;

class ImageEffect {
public:
    virtual ~ImageEffect() = default;
    virtual void OnRenderImage(RenderTexture* _Source, RenderTexture* _Destination) = 0;
    // Whether it changes the picture this frame. One that would only copy it through says no,
    // and the frame leaves it out: no full-screen copy for nothing.
    virtual bool ChangesPicture() const { return true; }
};

} // namespace Engine
