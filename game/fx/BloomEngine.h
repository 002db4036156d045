#pragma once
// BloomEngine: on the main camera, turns the glowing objects of the registry into glow. A
// command list, run just before the image effects, draws each glowing object flat in its glow
// colour into the full-size texture "_GlowMap" (hidden where something stands in front of it);
// then, as the camera's image effect, four passes of the bloom shader copy the picture, blur the
// glow at a quarter of the size and add it on top. Only what glows blooms.
//
// Every change of the glow set rebuilds the command list. The blur and the adding are drawn only
// where the glow can reach: around the glowing objects on the screen, by the blur's radius.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"
#include "platform/render/ImageEffect.h"

#include <memory>

namespace Engine {
class Camera;
}

namespace Engine {
class Camera;
class CommandBuffer;
class Material;
class RenderTexture;
class Shader;
} // namespace Engine

namespace Game {

class SelectiveBloom;

class BloomEngine : public Component, public ImageEffect {
    FORGE_OBJECT_TYPE(BloomEngine, Component)
public:
    // The passes of m_BloomShader, in the order OnRenderImage runs them: copy, then blur the
    // glow across and down, then add it.
    static constexpr int c_BlurAcrossPass = 0;
    static constexpr int c_BlurDownPass = 1;
    static constexpr int c_CopyPass = 2;
    static constexpr int c_AddPass = 3;

    std::shared_ptr<Material> _material;
    std::shared_ptr<CommandBuffer> _buffer;
    Ref<Camera> _camera;
    float Radius = 4.0f;
    float Step = 1.0f;
    std::shared_ptr<const Shader> m_BloomShader;
    std::shared_ptr<const Shader> m_EmissionShader;

    static void Add(SelectiveBloom* _Glow);
    static void Remove(SelectiveBloom* _Glow);

    void OnEnable() override;
    void OnDisable() override;
    void OnGlowObjectsChanged();
    void Reset();
    void SetupIfNecessary();
    void SetupMaterial();
    void BuildCommand();
    void OnRenderImage(RenderTexture* _Source, RenderTexture* _Destination) override;

private:
    // The part of the picture the glowing objects cover, as shares (left, bottom, right, top);
    // empty (right below left) when none is in view, the whole picture when one is too near.
    Vector4 GlowArea(const RenderTexture& _Picture) const;

    EventSubscription m_GlowSubscription;
};

} // namespace Game
