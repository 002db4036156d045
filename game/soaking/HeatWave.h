#pragma once
// HeatWave: heat shimmer on the camera it sits on. Everything on the heat-wave layer (the
// "TransparentFX" layer, which the main camera itself leaves out) is drawn by a hidden mask
// camera into a distortion map: the rest of the scene first, flat in the neutral colour
// (0.5, 0.5, 1) through the replacement shader "Heat Wave/Depth Only", so that what stands in
// front of the haze hides it, then the heat-wave layer on top with its own materials. The
// distortion pass then shifts the camera's picture by the map's red and green, around 0.5,
// times m_Strength. While nothing is on the heat-wave layer the effect stands aside: the picture
// goes on unchanged, neither copied nor distorted, and no map is drawn.
//
// Without image effects (headless runs) the component switches itself off.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"
#include "platform/render/ImageEffect.h"

#include <memory>

namespace Engine {
class Camera;
class GameObject;
class Material;
class RenderTexture;
class Shader;
} // namespace Engine

namespace Game {

class HeatWave : public Component, public ImageEffect {
    FORGE_OBJECT_TYPE(HeatWave, Component)
public:
    static constexpr const char* c_DepthOnlyShader = "Heat Wave/Depth Only";
    static constexpr const char* c_HeatWaveLayer = "TransparentFX";
    // The map where no haze is: no shift.
    static inline const Color c_NeutralColor{0.5f, 0.5f, 1.0f, 1.0f};
    // The map is drawn at half the screen's width and height: its ripples are many pixels
    // across and it is read filtered, so the haze looks the same for a quarter of the pixels.
    static constexpr int c_MaskDivisor = 2;

    float m_Strength = 0.01f;
    std::shared_ptr<Material> m_MatHeatWave;
    bool m_ShowInternalMaps = false;
    LayerMaskValue m_LmHeatWave;
    std::shared_ptr<const Shader> m_SdrDepthOnly;
    std::shared_ptr<RenderTexture> m_RTMask;
    Ref<Camera> m_RTCamera;
    Ref<GameObject> m_RTCameraGo;

    void Start() override;
    void OnDisable() override;
    void OnRenderImage(RenderTexture* _Source, RenderTexture* _Destination) override;
    // Only while something is on the heat-wave layer (or the debug view is on).
    bool ChangesPicture() const override;

private:
    // Whether anything is on the heat-wave layer to be drawn.
    bool HasHaze() const;
    void MakeMaskTarget();
    static int MaskWidth();
    static int MaskHeight();
    void RenderMask();
};

} // namespace Game
