#pragma once
// MaterialImageEffect: the simplest image effect, set up in data: the camera's picture goes
// through one pass of a material on its way to the screen (a colour grade, a vignette, a
// distortion). Put it on the camera's object.

#include "platform/core/Component.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"

#include <memory>

namespace Engine {

class MaterialImageEffect : public Component, public ImageEffect {
    FORGE_OBJECT_TYPE(MaterialImageEffect, Component)
public:
    std::shared_ptr<Material> m_Material;
    int m_Pass = -1; // -1: every pass

    void OnRenderImage(RenderTexture* _Source, RenderTexture* _Destination) override;
};

} // namespace Engine
