/*
 * Tracks the pass along the edge as m_CurrentIndex plus m_CurrentDistance. UpdateBorder advances
 * the two, lets PassPoint trim the guide line and extend the band, and leaves goals in m_TargetPos
 * and m_TargetDirection; Update then moves the tool to them while m_IsMoving is set. Lower and
 * StepAside are sequences that write the tool's position themselves, so steering holds off on the
 * first segment, and PlayBladeAnim cancels a step aside. Init must run before PlayBorder, which
 * reads m_Points, and the tool must exist before UpdateBorder can finish an edge.
 */
#include "game/bordering/MetalObject_Border.h"
#include "game/bordering/AObstacle.h"
#include "game/bordering/BorderingManager.h"
#include "game/bordering/ObstacleSpot.h"
#include "game/data/MetalData.h"
#include "game/fx/FXManager.h"
#include "game/object/MetalObject.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/render/Material.h"

namespace Game {

using CustomPackages::LineRendererPlus;

FORGE_DEFINE_TYPE(MetalObject_Border)

MetalObject_Border& MetalObject_Border::Of(const MetalObject& _Plate) { return dynamic_cast<MetalObject_Border&>(*_Plate.m_Border); }

void MetalObject_Border::DeclareFields(Fields<MetalObject_Border>& _Fields)
{
    _Fields.Add("m_BorderDotLineRenderer", &MetalObject_Border::m_BorderDotLineRenderer);
    _Fields.Add("m_BorderRenderer", &MetalObject_Border::m_BorderRenderer);
    _Fields.Add("m_BorderToolPrefab", &MetalObject_Border::m_BorderToolPrefab);
    _Fields.Add("m_BorderToolHeight", &MetalObject_Border::m_BorderToolHeight);
    _Fields.Add("m_BorderToolAnimHeight", &MetalObject_Border::m_BorderToolAnimHeight);
    _Fields.Add("m_BorderToolAnimDuration", &MetalObject_Border::m_BorderToolAnimDuration);
    _Fields.Add("m_BorderToolAnimCurve", &MetalObject_Border::m_BorderToolAnimCurve);
    _Fields.Add("m_BorderToolOffset", &MetalObject_Border::m_BorderToolOffset);
    _Fields.Add("m_ChangeToolPosDuration", &MetalObject_Border::m_ChangeToolPosDuration);
    _Fields.Add("m_ChangeToolPosOffest", &MetalObject_Border::m_ChangeToolPosOffest);
    _Fields.Add("m_ChangeToolPosCurve", &MetalObject_Border::m_ChangeToolPosCurve);
    _Fields.Add("m_ObstacleSpots", &MetalObject_Border::m_ObstacleSpots);
    _Fields.Add("m_LerpFactor", &MetalObject_Border::m_LerpFactor);
    _Fields.Add("m_CheckRadius", &MetalObject_Border::m_CheckRadius);
}

void MetalObject_Border::Awake() { m_ObstacleMask = LayerMask::GetMask({"PathObstacle"}); }

// The copy becomes a child of this component, so its points are read in the plate's space. The
// template's own points are dropped; each caller fills in its own before calling Generate.
LineRendererPlus* MetalObject_Border::CreateLine(const LineRendererPlus& _Prefab, const Vector3& _LocalPosition)
{
    LineRendererPlus* line = Instantiate(_Prefab, GetTransform());
    line->GetTransform()->SetLocalPosition(_LocalPosition);
    line->GetTransform()->SetLocalRotation(QuaternionIdentity);
    line->m_Positions.clear();
    return line;
}

void MetalObject_Border::Init(std::shared_ptr<const MetalData> _MetalData, float _Height, std::shared_ptr<std::vector<Vector3>> _Points)
{
    m_FXManager = FXManager::Instance();
    // The band: one ribbon leaning out over the top corner of the edge, one under the bottom
    // corner, both in the colour of the metal itself.
    const Color metal = _MetalData->m_Material->GetColor();
    m_BorderTop = CreateLine(*m_BorderRenderer, VectorZero);
    m_BorderTop->m_Angle = -45.0f;
    m_BorderTop->m_ReverseNormals = false;
    m_BorderTop->SetColor(metal);
    m_BorderBottom = CreateLine(*m_BorderRenderer, VectorDown * _Height);
    // Mirrors the top ribbon: opposite angle, reversed normals, and _Height lower. Both ribbons
    // later receive the same points, so this vertical shift is what separates them.
    m_BorderBottom->m_Angle = 45.0f;
    m_BorderBottom->m_ReverseNormals = true;
    m_BorderBottom->SetColor(metal);
    m_BorderDotLine = CreateLine(*m_BorderDotLineRenderer, VectorZero);
    m_BorderDotLine->SetColor(_MetalData->m_DotLineColor);
    m_Points = std::move(_Points);
    m_BorderDotLine->m_Positions = *m_Points;
    if (m_Points->size() > 1) m_BorderDotLine->Generate(0);
    // Moved last, because the colours above are still read through the parameter.
    m_MetalData = std::move(_MetalData);
}

// Needs a point after _Index. For a segment running towards +z the cross product is -x, so an
// offset of 0.3 gives (-0.3, 0, 0).
Vector3 MetalObject_Border::SideOffset(int32_t _Index) const
{
    // Out of the plate: the edge turns clockwise seen from above.
    return Cross(VectorDown, Normalize(Point(_Index + 1) - Point(_Index))) * m_BorderToolOffset;
}

void MetalObject_Border::PlayBorder(std::function<void()> _OnEnded)
{
    m_CurrentIndex = 0;
    m_CurrentDistance = 0.0f;
    m_DotLinePoints = *m_Points;
    m_BorderPoints.clear();
    StartSequence(Lower(std::move(_OnEnded)));
}

Sequence MetalObject_Border::Lower(std::function<void()> _OnEnded)
{
    // An edge of fewer than two points has nothing to grind: UpdateBorder ends it at once.
    if (m_Points->size() > 1) {
        // Both start equal, so the smoothing in SteerTool has no gap to close until the edge first
        // changes direction.
        m_CurrentDirection = m_TargetDirection = SideOffset(0);
        // Where a release before the first step steps aside from.
        m_TargetPos = Point(0) + VectorUp * m_BorderToolHeight;
    }
    m_BorderTool = Instantiate(*m_BorderToolPrefab, GetTransform());
    m_BorderToolAnimator = m_BorderTool->GetComponent<Animator>();
    if (m_Points->size() < 2) {
        // An edge too short to grind still gets its tool and its callback, just without the
        // descent, so a caller waiting for the callback goes on.
        _OnEnded();
        co_return;
    }
    const Vector3 start = Point(0);
    const Vector3 from = start + VectorUp * (m_BorderToolHeight + m_BorderToolAnimHeight) + m_CurrentDirection;
    // Start and end share the sideways offset from the edge; the landing adds the shift to the
    // left while the height drops by m_BorderToolAnimHeight.
    const Vector3 to = start + VectorUp * m_BorderToolHeight + m_CurrentDirection + VectorLeft * c_LandingSideOffset;
    Transform* tool = m_BorderTool->GetTransform();
    tool->SetLocalPosition(from);
    float t = 0.0f;
    while (t < 1.0f) {
        t += Time::DeltaTime() / m_BorderToolAnimDuration;
        tool->SetLocalPosition(Lerp(from, to, m_BorderToolAnimCurve.Evaluate(t)));
        co_await NextFrame();
    }
    _OnEnded();
}

// Uses up the offset segment by segment, so one long frame can pass several points. With segments
// of 1 and 2 units, standing at 0.8 and moving 0.5 gives 1.3: point 1 is passed and 0.3 remains on
// the next segment. Once it has returned true the index stands on the last point, which starts no
// segment, so it must not be called again until the index is reset.
bool MetalObject_Border::UpdateBorder(float _DistanceOffset)
{
    const int32_t last = static_cast<int32_t>(m_Points->size()) - 1;
    if (last < 1) return true;
    float d = m_CurrentDistance + _DistanceOffset;
    for (;;) {
        const float length = Distance(Point(m_CurrentIndex + 1), Point(m_CurrentIndex));
        // Landing exactly on a point does not pass it.
        if (d <= length) break;
        PassPoint();
        if (m_CurrentIndex == last) {
            // Set directly, without the smoothing of SteerTool, so the tool ends exactly beside
            // the last point. PlaceAhead predicts the same spot.
            m_BorderTool->GetTransform()->SetLocalPosition(Point(last) + VectorUp * m_BorderToolHeight +
                                                           Cross(VectorDown, Normalize(Point(last) - Point(last - 1))) * m_BorderToolOffset);
            return true;
        }
        d -= length;
    }
    m_CurrentDistance = d;
    const Vector3 grinding = Point(m_CurrentIndex) + Normalize(Point(m_CurrentIndex + 1) - Point(m_CurrentIndex)) * d;
    Transform* transform = GetTransform();
    // The grinding point and the direction are local to the plate, while the effect is placed in
    // the world, so both are transformed first.
    m_FXManager->PlayFX("BorderingSpark", transform->TransformPoint(grinding), LookRotation(transform->TransformDirection(m_TargetDirection)),
                        nullptr, {m_MetalData->m_SparksColor, m_MetalData->m_SparksTrailColor});
    m_TargetPos = grinding + VectorUp * m_BorderToolHeight;
    m_TargetDirection = SideOffset(m_CurrentIndex);
    return false;
}

// Expects the caller to have found a next point. On an edge of four points the band first appears
// at index 2, from points 1 and 2, and ends up running from point 1 to point 3.
void MetalObject_Border::PassPoint()
{
    ++m_CurrentIndex;
    // The guide line shrinks to what is left; the band grows by the point just passed (point 0
    // never joins it) and is rebuilt once it has two points.
    m_BorderDotLine->Generate(m_CurrentIndex);
    m_BorderPoints.push_back(m_DotLinePoints[static_cast<size_t>(m_CurrentIndex)]);
    m_BorderTop->m_Positions = m_BorderPoints;
    m_BorderBottom->m_Positions = m_BorderPoints;
    if (m_BorderPoints.size() > 1) {
        m_BorderTop->Generate(0);
        m_BorderBottom->Generate(0);
    }
}

Vector3 MetalObject_Border::GetBorderingToolPos() const { return m_BorderTool->GetTransform()->GetPosition(); }

// Setting the flag lets Update steer and probe again. The step aside has to be stopped as well, or
// it would keep writing the tool's position against the steering.
void MetalObject_Border::PlayBladeAnim()
{
    m_IsMoving = true;
    // Held again: the steering puts the tool back at once.
    StopSequence(m_LastSetCoroutine);
    m_BorderToolAnimator->Play("BladeRotation");
}

// Clearing the flag stops both steering and probing, so an obstacle is not reported while the
// blade stands still.
void MetalObject_Border::StopBladeAnim(bool _MoveTool)
{
    m_IsMoving = false;
    if (_MoveTool) {
        // Ends an earlier step aside first, so that two sequences never move the tool at the same
        // time.
        StopSequence(m_LastSetCoroutine);
        m_LastSetCoroutine = StartSequence(StepAside());
    }
    // There is no animator until Lower has created the tool, so an earlier call only clears the
    // flag.
    if (m_BorderToolAnimator) m_BorderToolAnimator->Play("Idle");
}

Sequence MetalObject_Border::StepAside()
{
    // Away from the centre line x = 0, from where the tool should be, not from where it is.
    const Vector3 from = m_TargetPos + m_CurrentDirection;
    // The sign follows the side the tool is on: with an offset of 1, x = -2 goes to -3 and x = 2
    // goes to 3. Exactly 0 counts as the right side.
    const Vector3 to = from + VectorLeft * (from.x < 0.0f ? m_ChangeToolPosOffest : -m_ChangeToolPosOffest);
    float t = 0.0f;
    // The tool goes when the edge is done, maybe while it steps aside.
    while (t < 1.0f && m_BorderTool) {
        t += Time::DeltaTime() / m_ChangeToolPosDuration;
        m_BorderTool->GetTransform()->SetLocalPosition(Lerp(from, to, m_ChangeToolPosCurve.Evaluate(t)));
        co_await NextFrame();
    }
}

// Repeats the walk of UpdateBorder on local copies, with the same rule that landing exactly on a
// point does not pass it, so a forecast leaves the pass untouched. It assumes the full sideways
// offset and ignores the lag that SteerTool adds.
ObstacleWarning::ToolPlace MetalObject_Border::PlaceAhead(float _Distance) const
{
    const Transform* transform = GetTransform();
    const int32_t last = static_cast<int32_t>(m_Points->size()) - 1;
    if (last < 1 || !m_BorderTool) return {GetBorderingToolPos(), GetBorderingToolPos()};
    int32_t index = m_CurrentIndex;
    float d = m_CurrentDistance + _Distance;
    while (index < last && d > Distance(Point(index + 1), Point(index))) {
        d -= Distance(Point(index + 1), Point(index));
        ++index;
    }
    // Any distance left over beyond the last point is ignored, which holds the forecast at the end
    // of the edge.
    if (index == last) {
        const Vector3 end = Point(last);
        return {transform->TransformPoint(end + VectorUp * m_BorderToolHeight + Cross(VectorDown, Normalize(end - Point(last - 1))) * m_BorderToolOffset),
                transform->TransformPoint(end)};
    }
    const Vector3 grinding = Point(index) + Normalize(Point(index + 1) - Point(index)) * d;
    // On the first segment the tool stays where it came down.
    const Vector3 probe = index == 0 ? GetBorderingToolPos() : transform->TransformPoint(grinding + VectorUp * m_BorderToolHeight + SideOffset(index));
    return {probe, transform->TransformPoint(grinding)};
}

// Valid only while a segment is being ground, as it reads the point after m_CurrentIndex. The
// cross product is the reverse of the one in SideOffset: a segment running towards +z has the
// normal +x.
Vector3 MetalObject_Border::GetBorderHitPosition(Vector3& _Normal) const
{
    const Vector3 a = Point(m_CurrentIndex);
    const Vector3 b = Point(m_CurrentIndex + 1);
    _Normal = Cross(VectorUp, Normalize(b - a));
    return (a + b) / 2.0f;
}

void MetalObject_Border::StopBorder(std::function<void()> _OnEnded)
{
    m_CurrentIndex = 0;
    if (m_BorderDotLine) Destroy(m_BorderDotLine->GetGameObject());
    // With the tool gone, Update returns early and a step aside under way leaves its loop, since
    // both test m_BorderTool.
    Destroy(m_BorderTool.Get());
    StartSequence(WaitAndCall(std::move(_OnEnded)));
}

// The callback is taken by value so that the coroutine keeps its own copy across the wait; a
// reference could outlive the caller's argument.
Sequence MetalObject_Border::WaitAndCall(std::function<void()> _OnEnded)
{
    co_await WaitSeconds{c_StopDelay};
    _OnEnded();
}

void MetalObject_Border::Update()
{
    if (!m_IsMoving || !m_BorderTool) return;
    SteerTool();
    ProbeObstacles();
}

void MetalObject_Border::SteerTool()
{
    // On the first segment the tool stays where it came down.
    if (m_CurrentIndex == 0) return;
    // Closes a share of the remaining gap each frame: a factor of 10 and a frame of 0.02 seconds
    // close 20 percent. This rounds the tool's way past corners, while m_TargetPos is followed
    // without delay.
    m_CurrentDirection = Lerp(m_CurrentDirection, m_TargetDirection, m_LerpFactor * Time::DeltaTime());
    m_BorderTool->GetTransform()->SetLocalPosition(m_TargetPos + m_CurrentDirection);
}

void MetalObject_Border::ProbeObstacles()
{
    // Reported once: the touched obstacle's hit volume goes off at once.
    if (AObstacle* obstacle = AObstacle::FindTouched(m_BorderTool->GetTransform()->GetPosition(), m_CheckRadius, m_ObstacleMask, m_Touched)) {
        BorderingManager::Instance()->OnObstacleTouched(obstacle);
    }
}

} // namespace Game
