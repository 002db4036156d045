/*
 * Moves a cutting point along a polyline and keeps the torch, the lines and the sparks in step
 * with it. The position is the pair m_CurrentIndex and m_CurrentDistance: PlayCut zeroes it,
 * UpdateCut advances it, and PlaceAhead and GetCutHitPosition read it without changing it.
 * Lowering and raising run as coroutines over several frames and report through a callback. Update
 * probes for obstacles separately, gated by m_IsMoving. Init must come before PlayCut, and the
 * torch must exist before the hold, release and update calls, which use m_Tool unchecked.
 */
#include "game/cutting/MetalObject_Cut.h"
#include "game/bordering/AObstacle.h"
#include "game/cutting/CuttingManager.h"
#include "game/cutting/CuttingTool.h"
#include "game/data/MetalData.h"
#include "game/fx/FXManager.h"
#include "game/object/MetalObject.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"

namespace Game {

using CustomPackages::LineRendererPlus;

FORGE_DEFINE_TYPE(MetalObject_Cut)

MetalObject_Cut& MetalObject_Cut::Of(const MetalObject& _Plate) { return dynamic_cast<MetalObject_Cut&>(*_Plate.m_Cut); }

// Lists the templates and tuning values only; the state of a running cut, such as m_Tool or
// m_CurrentIndex, is left out.
void MetalObject_Cut::DeclareFields(Fields<MetalObject_Cut>& _Fields)
{
    _Fields.Add("m_DotLineRenderer", &MetalObject_Cut::m_DotLineRenderer);
    _Fields.Add("m_CutLineRenderer", &MetalObject_Cut::m_CutLineRenderer);
    _Fields.Add("m_ToolPrefab", &MetalObject_Cut::m_ToolPrefab);
    _Fields.Add("m_ToolHeight", &MetalObject_Cut::m_ToolHeight);
    _Fields.Add("m_ToolRotation", &MetalObject_Cut::m_ToolRotation);
    _Fields.Add("m_ToolAnimHeight", &MetalObject_Cut::m_ToolAnimHeight);
    _Fields.Add("m_ToolAnimDuration", &MetalObject_Cut::m_ToolAnimDuration);
    _Fields.Add("m_ToolAnimCurve", &MetalObject_Cut::m_ToolAnimCurve);
    _Fields.Add("m_CheckRadius", &MetalObject_Cut::m_CheckRadius);
}

void MetalObject_Cut::Awake() { m_ObstacleMask = LayerMask::GetMask({"PathObstacle"}); }

LineRendererPlus* MetalObject_Cut::CreateLine(const LineRendererPlus& _Prefab)
{
    LineRendererPlus* line = Instantiate(_Prefab, GetTransform());
    line->GetTransform()->SetLocalPosition(VectorUp * c_YOffset);
    line->GetTransform()->SetLocalRotation(QuaternionIdentity);
    // Drops whatever points came with the template, since Init appends the outline rather than
    // assigning it.
    line->m_Positions.clear();
    return line;
}

void MetalObject_Cut::Init(std::shared_ptr<const MetalData> _MetalData, std::shared_ptr<std::vector<Vector3>> _Points)
{
    m_FXManager = FXManager::Instance();
    m_MetalData = std::move(_MetalData);
    m_DotLine = CreateLine(*m_DotLineRenderer);
    m_DotLine->SetColor(m_MetalData->m_DotLineColor);
    m_CutLine = CreateLine(*m_CutLineRenderer);
    m_Points = std::move(_Points);
    // m_Points stays shared with the caller, whereas this is a private copy, from which UpdateCut
    // takes the points of the cut line.
    m_DotLinePoints = *m_Points;
    m_DotLine->m_Positions.insert(m_DotLine->m_Positions.end(), m_DotLinePoints.begin(), m_DotLinePoints.end());
    m_DotLine->Generate(0);
}

void MetalObject_Cut::PlayCut(std::function<void()> _OnEnded)
{
    m_CurrentIndex = 0;
    m_CurrentDistance = 0.0f;
    m_CutPoints.clear();
    StartSequence(Lower(std::move(_OnEnded)));
}

Sequence MetalObject_Cut::Lower(std::function<void()> _OnEnded)
{
    m_Tool = Instantiate(*m_ToolPrefab, GetTransform());
    // Uses m_Tool, so it has to follow the creation; it also keeps the probe off during the
    // descent.
    OnCutRelease();
    Transform* tool = m_Tool->GetTransform();
    tool->SetRotation(Euler(m_ToolRotation));
    const Vector3 start = (*m_Points)[0];
    const Vector3 from = start + VectorUp * (m_ToolHeight + m_ToolAnimHeight);
    const Vector3 to = start + VectorUp * m_ToolHeight;
    tool->SetLocalPosition(from);
    float t = 0.0f;
    while (t < 1.0f) {
        // Progress is the share of the duration that has passed: with 0.5 s, a frame of 0.02 s
        // adds 0.04, so about 25 frames. The last step can take t past 1.
        t += Time::DeltaTime() / m_ToolAnimDuration;
        tool->SetLocalPosition(Lerp(from, to, m_ToolAnimCurve.Evaluate(t)));
        // Waiting after the move gives the final position a frame of its own before the callback
        // runs.
        co_await NextFrame();
    }
    _OnEnded();
}

void MetalObject_Cut::OnCutHold()
{
    m_IsMoving = true;
    m_Tool->Play();
}

void MetalObject_Cut::OnCutRelease()
{
    m_IsMoving = false;
    m_Tool->Stop();
}

bool MetalObject_Cut::UpdateCut(float _DistanceOffset)
{
    const std::vector<Vector3>& points = *m_Points;
    const int32_t last = static_cast<int32_t>(points.size()) - 1;
    auto at = [&points](int32_t _Index) { return points[static_cast<size_t>(_Index)]; };
    float d = m_CurrentDistance + _DistanceOffset;
    const Vector3 direction = Normalize(at(m_CurrentIndex + 1) - at(m_CurrentIndex));
    float length = Distance(at(m_CurrentIndex + 1), at(m_CurrentIndex));
    // Strictly greater: a cut that lands exactly on a point still belongs to the segment ending
    // there, so reaching the last point exactly does not yet return true.
    if (d > length) {
        do {
            m_CutPoints.push_back(m_DotLinePoints[static_cast<size_t>(m_CurrentIndex)]);
            ++m_CurrentIndex;
            // Tested before the next length is read, because the last point starts no segment and
            // index last + 1 would be out of range.
            if (m_CurrentIndex == last) {
                // The distance left over is dropped and the torch is set on the end point itself;
                // this call plays no sparks and redraws no line.
                m_Tool->GetTransform()->SetLocalPosition(at(last) + VectorUp * m_ToolHeight);
                return true;
            }
            d -= length;
            length = Distance(at(m_CurrentIndex + 1), at(m_CurrentIndex));
        } while (d > length);
        // Redrawn once per call that passes points, never on the frames between.
        if (m_DotLinePoints.size() > 1) m_DotLine->Generate(m_CurrentIndex);
        m_CutLine->m_Positions = m_CutPoints;
        // After the first point passed there is a single entry, so the cut line is not generated
        // until a second point has been passed.
        if (m_CutPoints.size() > 1) {
            m_CutLine->m_Positions.push_back(m_CutPoints.back() + direction * d);
            m_CutLine->Generate(0);
        }
    }
    m_CurrentDistance = d;
    // The direction is worked out again because the loop may have moved on to another segment.
    const Vector3 cut = at(m_CurrentIndex) + Normalize(at(m_CurrentIndex + 1) - at(m_CurrentIndex)) * m_CurrentDistance;
    m_FXManager->PlayFX("CuttingSpark", GetTransform()->TransformPoint(cut), QuaternionIdentity, nullptr,
                        {m_MetalData->m_SparksColor, m_MetalData->m_SparksTrailColor});
    m_Tool->GetTransform()->SetLocalPosition(cut + VectorUp * m_ToolHeight);
    return false;
}

// Repeats the walk of UpdateCut on local copies of index and distance, so asking for a place ahead
// leaves the cut untouched.
ObstacleWarning::ToolPlace MetalObject_Cut::PlaceAhead(float _Distance) const
{
    const std::vector<Vector3>& points = *m_Points;
    const int32_t last = static_cast<int32_t>(points.size()) - 1;
    int32_t index = m_CurrentIndex;
    float d = m_CurrentDistance + _Distance;
    // Stays the answer when the distance runs beyond the outline and the loop finds no segment for
    // it.
    Vector3 point = points[static_cast<size_t>(last)];
    while (index < last) {
        const Vector3& a = points[static_cast<size_t>(index)];
        const Vector3& b = points[static_cast<size_t>(index) + 1];
        const float length = Distance(a, b);
        if (d <= length) {
            // Two coinciding points give a length of 0; taking a avoids dividing by it.
            point = length > 0.0f ? a + (b - a) * (d / length) : a;
            break;
        }
        d -= length;
        ++index;
    }
    const Transform* transform = GetTransform();
    return {transform->TransformPoint(point + VectorUp * m_ToolHeight), transform->TransformPoint(point + VectorUp * c_YOffset)};
}

// Depends on the segment alone, not on how far it has been cut. Both results are in local space: a
// segment along +x gives a normal along +z. Like UpdateCut, it needs a point after m_CurrentIndex.
Vector3 MetalObject_Cut::GetCutHitPosition(Vector3& _Normal) const
{
    const Vector3& a = (*m_Points)[static_cast<size_t>(m_CurrentIndex)];
    const Vector3& b = (*m_Points)[static_cast<size_t>(m_CurrentIndex) + 1];
    _Normal = Cross(VectorDown, Normalize(b - a));
    return (a + b) / 2.0f;
}

void MetalObject_Cut::StopCut(std::function<void()> _OnEnded)
{
    m_CurrentIndex = 0;
    // The hole is done and the player's input is no longer read: an obstacle meeting the torch
    // on its way up must not cost anything.
    m_IsMoving = false;
    if (m_DotLine) Destroy(m_DotLine->GetGameObject());
    if (m_CutLine) Destroy(m_CutLine->GetGameObject());
    StartSequence(Raise(std::move(_OnEnded)));
}

// Starts from wherever the torch stands, so it works at any point of the outline, and reuses the
// duration and curve of the descent.
Sequence MetalObject_Cut::Raise(std::function<void()> _OnEnded)
{
    Transform* tool = m_Tool->GetTransform();
    const Vector3 from = tool->GetLocalPosition();
    const Vector3 to = from + Vector3(0.0f, m_ToolAnimHeight, 0.0f);
    float t = 0.0f;
    while (t < 1.0f) {
        t += Time::DeltaTime() / m_ToolAnimDuration;
        tool->SetLocalPosition(Lerp(from, to, m_ToolAnimCurve.Evaluate(t)));
        co_await NextFrame();
    }
    // Comes before the callback: if that started another hole first, m_Tool could already be the
    // new torch and this would destroy it.
    Destroy(m_Tool->GetGameObject());
    _OnEnded();
}

void MetalObject_Cut::Update() { ProbeObstacles(); }

void MetalObject_Cut::ProbeObstacles()
{
    // m_IsMoving is set only by OnCutHold, so a torch that is being lowered, released or raised
    // touches nothing.
    if (!m_IsMoving || !m_Tool) return;
    if (AObstacle* obstacle = AObstacle::FindTouched(m_Tool->GetTransform()->GetPosition(), m_CheckRadius, m_ObstacleMask, m_Touched)) {
        CuttingManager::Instance()->OnObstacleTouched(obstacle);
    }
}

} // namespace Game
