#include "game/soaking/HeatWave.h"
#include "platform/assets/Fields.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace Game {

FORGE_DEFINE_TYPE(HeatWave)

void HeatWave::DeclareFields(Fields<HeatWave>& _Fields)
{
    _Fields.Add("m_Strength", &HeatWave::m_Strength);
    _Fields.Add("m_MatHeatWave", &HeatWave::m_MatHeatWave);
    _Fields.Add("m_ShowInternalMaps", &HeatWave::m_ShowInternalMaps);
}

void HeatWave::Start()
{
    if (!Graphics::SupportsImageEffects()) {
        SetEnabled(false);
        return;
    }
    if (!m_MatHeatWave) {
        Log::Error("HeatWave on " + GetGameObject()->GetName() + ": m_MatHeatWave is not set; the heat haze is switched off");
        SetEnabled(false);
        return;
    }
    m_LmHeatWave = {LayerMask::GetMask({c_HeatWaveLayer})};
    MakeMaskTarget();
    m_SdrDepthOnly = Shader::Find(c_DepthOnlyShader);
}

void HeatWave::MakeMaskTarget()
{
    m_RTMask = std::make_shared<RenderTexture>(MaskWidth(), MaskHeight(), 16);
    m_RTMask->SetName("Heat wave mask");
}

void HeatWave::OnDisable()
{
    if (m_RTCameraGo) Destroy(m_RTCameraGo.Get());
    m_RTCameraGo = nullptr;
    m_RTCamera = nullptr;
}

void HeatWave::RenderMask()
{
    // A window that changed size gets a map of its new size, so that the map's pixels keep
    // lying under the picture's.
    if (m_RTMask->GetWidth() != MaskWidth() || m_RTMask->GetHeight() != MaskHeight()) MakeMaskTarget();
    if (!m_RTCamera) {
        m_RTCameraGo = GameObject::Create("Mask Camera");
        m_RTCamera = m_RTCameraGo->AddComponent<Camera>();
        m_RTCamera->SetEnabled(false);
    }
    const Camera* main = GetComponent<Camera>();
    m_RTCamera->CopyFrom(*main);
    m_RTCamera->SetTargetTexture(m_RTMask);
    m_RTCamera->m_DepthTextureMode = DepthTextureMode::NONE;
    m_RTCamera->m_ClearFlags = CameraClearFlags::SOLID_COLOR;
    m_RTCamera->m_BackgroundColor = c_NeutralColor;
    m_RTCamera->m_CullingMask = {~m_LmHeatWave.value};
    m_RTCamera->RenderWithShader(m_SdrDepthOnly.get());
    m_RTCamera->m_ClearFlags = CameraClearFlags::NOTHING;
    m_RTCamera->m_CullingMask = m_LmHeatWave;
    m_RTCamera->Render();
}

int HeatWave::MaskWidth() { return std::max(1, Screen::Width() / c_MaskDivisor); }
int HeatWave::MaskHeight() { return std::max(1, Screen::Height() / c_MaskDivisor); }

bool HeatWave::HasHaze() const
{
    for (const Renderer* renderer : FindObjectsOfType<Renderer>()) {
        if (renderer->IsEnabled() && LayerMask::Contains(m_LmHeatWave, renderer->GetGameObject()->GetLayer())) return true;
    }
    return false;
}

bool HeatWave::ChangesPicture() const { return m_ShowInternalMaps || HasHaze(); }

void HeatWave::OnRenderImage(RenderTexture* _Source, RenderTexture* _Destination)
{
    // Most of a level has no haze: the picture goes through as it is, without drawing the scene
    // a second time for a map that would say "no shift" everywhere.
    if (!HasHaze()) {
        Graphics::Blit(_Source, _Destination);
        if (m_ShowInternalMaps && m_RTMask) Graphics::DrawTexture(Vector4(10.0f, 10.0f, 128.0f, 128.0f), m_RTMask);
        return;
    }
    // The map is drawn here, right before it is used, so that it shows the scene as the
    // picture does, particles included (they move after every update of the frame).
    RenderMask();
    m_MatHeatWave->SetFloat("_Strength", m_Strength);
    m_MatHeatWave->SetTexture("_DistortionTex", m_RTMask);
    Graphics::Blit(_Source, _Destination, m_MatHeatWave);
    if (m_ShowInternalMaps) Graphics::DrawTexture(Vector4(10.0f, 10.0f, 128.0f, 128.0f), m_RTMask);
}

} // namespace Game
