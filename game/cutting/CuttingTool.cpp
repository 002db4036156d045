/*
 * Switches the torch between its two looks. Play and Stop change materials and visibility at once,
 * record the moving part's present pose in m_From and m_FromRotation, and leave the blend to Pose,
 * which starts from that record. One sequence handle serves both, so a new switch replaces the
 * blend still running.
 */
#include "game/cutting/CuttingTool.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace Game {

FORGE_DEFINE_TYPE(CuttingTool)

void CuttingTool::DeclareFields(Fields<CuttingTool>& _Fields)
{
    _Fields.Add("m_Fire", &CuttingTool::m_Fire);
    _Fields.Add("m_Trail", &CuttingTool::m_Trail);
    _Fields.Add("m_HelpCircle", &CuttingTool::m_HelpCircle);
    _Fields.Add("m_Renderer", &CuttingTool::m_Renderer);
    _Fields.Add("m_TransparencyMat", &CuttingTool::m_TransparencyMat);
    _Fields.Add("m_OldMat", &CuttingTool::m_OldMat);
    _Fields.Add("m_IdleFireScale", &CuttingTool::m_IdleFireScale);
    _Fields.Add("m_CutFireScale", &CuttingTool::m_CutFireScale);
    _Fields.Add("m_ScaleDuration", &CuttingTool::m_ScaleDuration);
    _Fields.Add("m_ScaleCurve", &CuttingTool::m_ScaleCurve);
    _Fields.Add("m_IdleFireGradient", &CuttingTool::m_IdleFireGradient);
    _Fields.Add("m_CutFireGradient", &CuttingTool::m_CutFireGradient);
    _Fields.Add("m_ToolAnimPosition", &CuttingTool::m_ToolAnimPosition);
    _Fields.Add("m_ToolAnimRotation", &CuttingTool::m_ToolAnimRotation);
    _Fields.Add("m_ToolAnimCurve", &CuttingTool::m_ToolAnimCurve);
    _Fields.Add("m_ToolAnchor", &CuttingTool::m_ToolAnchor);
}

void CuttingTool::Awake()
{
    m_FromRotation = m_ToolAnchor->GetLocalRotation();
    // The first Play grows the flame from this size.
    SetFireScale(m_IdleFireScale);
}

void CuttingTool::Play()
{
    // Before the pose is read: a blend still running would go on moving the anchor against the new
    // one.
    StopSequence(m_Sequence);
    if (!m_Trail->IsActiveSelf()) m_Trail->SetActive(true);
    // Slot by slot: the pressed look has as many materials as the body has slots.
    std::vector<std::shared_ptr<Material>> materials(m_Renderer->GetSharedMaterials().size());
    // at() throws if m_OldMat has fewer entries than the body has slots; extra entries are
    // ignored.
    for (size_t i = 0; i < materials.size(); ++i) materials[i] = m_OldMat.at(i);
    SetBodyMaterials(materials);
    m_HelpCircle->SetActive(true);
    m_Fire->GetGameObject()->SetActive(true);

    m_From = m_ToolAnchor->GetLocalPosition();
    m_FromRotation = m_ToolAnchor->GetLocalRotation();
    m_Sequence = StartSequence(Pose(m_From + m_ToolAnimPosition, Euler(m_ToolAnimRotation), m_IdleFireScale, m_CutFireScale, &m_CutFireGradient));
}

void CuttingTool::Stop()
{
    StopSequence(m_Sequence);
    // The slot count is taken from the renderer, so one see-through material covers bodies with
    // any number of slots.
    SetBodyMaterials(std::vector<std::shared_ptr<Material>>(m_Renderer->GetSharedMaterials().size(), m_TransparencyMat));
    m_HelpCircle->SetActive(false);
    m_Fire->GetGameObject()->SetActive(false);

    // Back to where the last press started; the pose reached so far is where the next Stop
    // would return to.
    const Vector3 to = m_From;
    const Quaternion toRotation = m_FromRotation;
    // The targets were copied just above because these fields now become the start that Pose
    // reads.
    m_From = m_ToolAnchor->GetLocalPosition();
    m_FromRotation = m_ToolAnchor->GetLocalRotation();
    m_Sequence = StartSequence(Pose(to, toRotation, m_CutFireScale, m_IdleFireScale, &m_IdleFireGradient));
}

// _Gradient is read after the last wait, so it must outlive the blend; both callers pass a member
// of the tool.
Sequence CuttingTool::Pose(Vector3 _To, Quaternion _ToRotation, float _FromScale, float _ToScale, const Gradient* _Gradient)
{
    const Vector3 from = m_From;
    const Quaternion fromRotation = m_FromRotation;
    float t = 0.0f;
    while (t < 1.0f) {
        t += Time::DeltaTime() / m_ScaleDuration;
        // Pose and flame share one clock, t, but each has its own curve. The last step is at or
        // past 1, where the curves are read once more.
        const float k = m_ToolAnimCurve.Evaluate(t);
        m_ToolAnchor->SetLocalPosition(Lerp(from, _To, k));
        m_ToolAnchor->SetLocalRotation(QuatLerp(fromRotation, _ToRotation, k));
        SetFireScale(Mathf::Lerp(_FromScale, _ToScale, m_ScaleCurve.Evaluate(t)));
        co_await NextFrame();
    }
    // Lands on the exact size whatever the curve gave at the end. A blend that is stopped early
    // never gets here, so a quick tap leaves the flame's colours unchanged.
    SetFireScale(_ToScale);
    ChangeFireGradient(*_Gradient);
}

void CuttingTool::ChangeFireGradient(const Gradient& _Gradient) { m_Fire->SetColorOverLifetime(_Gradient); }

void CuttingTool::SetFireScale(float _Scale) { m_Fire->GetTransform()->SetLocalScale(VectorOne * _Scale); }

void CuttingTool::SetBodyMaterials(const std::vector<std::shared_ptr<Material>>& _Materials) { m_Renderer->SetSharedMaterials(_Materials); }

} // namespace Game
