/*
 * Dims a material's emission frame by frame: Start lights it at once, then Update advances the
 * clock, turns it into a share through Left and hands that to Light. Once the share reaches zero
 * the component destroys itself, not its object.
 */
#include "game/fx/CoolingGlow.h"
#include "platform/assets/Fields.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace Game {

FORGE_DEFINE_TYPE(CoolingGlow)

void CoolingGlow::DeclareFields(Fields<CoolingGlow>& _Fields)
{
    _Fields.Add("m_Color", &CoolingGlow::m_Color);
    _Fields.Add("m_Strength", &CoolingGlow::m_Strength);
    _Fields.Add("m_Duration", &CoolingGlow::m_Duration);
    _Fields.Add("m_Time", &CoolingGlow::m_Time);
}

float CoolingGlow::Left(float _Time, float _Duration)
{
    // Written as a negation so that a NaN duration also counts as cooled; it keeps zero out of the
    // division below.
    if (!(_Duration > 0.0f)) return 0.0f;
    // Hot metal sheds its glow quickly at first and lingers dull red at the end.
    const float left = 1.0f - Mathf::Clamp01(_Time / _Duration);
    // After 1 of 2 seconds left is 0.5, so a quarter of the glow remains.
    return left * left;
}

void CoolingGlow::Start() { Light(Left(m_Time, m_Duration)); }

void CoolingGlow::Update()
{
    m_Time += Time::DeltaTime();
    const float left = Left(m_Time, m_Duration);
    // The last call writes a strength of zero, so the emission is dark before the component goes.
    Light(left);
    if (left <= 0.0f) Destroy(this);
}

void CoolingGlow::Light(float _Left)
{
    Renderer* renderer = GetComponent<Renderer>();
    if (!renderer || renderer->GetSharedMaterials().empty()) return;
    Material* material = renderer->GetMaterial().get();
    if (!material || !material->HasProperty("_EmissionColor")) return;
    material->SetColor("_EmissionColor", m_Color);
    material->SetFloat("_EmissionStrength", m_Strength * _Left);
}

} // namespace Game
