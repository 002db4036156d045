/*
 * Keeps a plate's outline as a ring of linked points and reshapes it as a tool presses on it.
 * Awake samples the start shape and the holes; Init adds the target outline when the level has
 * forging. For a step, PrepareOffset tells how much of it the metal allows, and Move pushes the
 * touched points, drops folded ones, fills stretched edges and rebuilds the plate. m_HullPoints
 * mirrors m_Points index for index as flat positions, so whatever changes one has to change the
 * other. The error area compares that hull with the target.
 */
#include "game/forging/MetalObject_Mesh.h"
#include "game/core/Format.h"
#include "game/data/LevelChecks.h"
#include "game/data/LevelData.h"
#include "game/data/MetalData.h"
#include "game/forging/ForgeManager.h"
#include "game/forging/ForgingErrorArea.h"
#include "game/forging/MathsExtension.h"
#include "game/forging/Tool.h"
#include "game/fx/FXManager.h"
#include "game/object/MetalObject.h"
#include "game/save/SaveManager.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/geometry/BezierPath.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Audio.h"
#include "platform/services/Haptics.h"

#include <algorithm>
#include <cmath>

namespace Game {

FORGE_DEFINE_TYPE(MetalObject_Mesh)

MetalObject_Mesh& MetalObject_Mesh::Of(const MetalObject& _Plate) { return dynamic_cast<MetalObject_Mesh&>(*_Plate.m_Mesh); }

// CheckLoaded reports m_PointOffset and m_InsertOffset under these same names, so a rename has to
// be made in both places.
void MetalObject_Mesh::DeclareFields(Fields<MetalObject_Mesh>& _Fields)
{
    _Fields.Add("m_MeshFilter", &MetalObject_Mesh::m_MeshFilter);
    _Fields.Add("m_MeshRenderer", &MetalObject_Mesh::m_MeshRenderer);
    _Fields.Add("m_StartShape", &MetalObject_Mesh::m_StartShape);
    _Fields.Add("m_HoleShapes", &MetalObject_Mesh::m_HoleShapes);
    _Fields.Add("m_PathShape", &MetalObject_Mesh::m_PathShape);
    _Fields.Add("m_ChipEffectPopRate", &MetalObject_Mesh::m_ChipEffectPopRate);
    _Fields.Add("m_PerfectMaterial", &MetalObject_Mesh::m_PerfectMaterial);
    _Fields.Add("m_PointOffset", &MetalObject_Mesh::m_PointOffset);
    _Fields.Add("m_InsertOffset", &MetalObject_Mesh::m_InsertOffset);
    _Fields.Add("m_MaxShapeAngle", &MetalObject_Mesh::m_MaxShapeAngle);
    _Fields.Add("m_HasBase", &MetalObject_Mesh::m_HasBase);
    _Fields.Add("m_BasePosition", &MetalObject_Mesh::m_BasePosition);
    _Fields.Add("m_BaseRect", &MetalObject_Mesh::m_BaseRect);
    _Fields.Add("m_BorderPercent", &MetalObject_Mesh::m_BorderPercent);
    _Fields.Add("m_BorderWidth", &MetalObject_Mesh::m_BorderWidth);
    _Fields.Add("m_BorderCurve", &MetalObject_Mesh::m_BorderCurve);
    _Fields.Add("m_HighlightDuration", &MetalObject_Mesh::m_HighlightDuration);
    _Fields.Add("m_HighlightMaxAlpha", &MetalObject_Mesh::m_HighlightMaxAlpha);
    _Fields.Add("m_TargetLineWidth", &MetalObject_Mesh::m_TargetLineWidth);
}

namespace {

// The plate lies in its local x-z plane; the 2D geometry takes z as its y.
Vector2 Flat(const Vector3& _V) { return Vector2(_V.x, _V.z); }

std::vector<Vector2> FlatPositions(const std::vector<MetalObject_Mesh::ShapePoint*>& _Points)
{
    std::vector<Vector2> flat;
    flat.reserve(_Points.size());
    for (const MetalObject_Mesh::ShapePoint* point : _Points) flat.push_back(Flat(point->m_Position));
    return flat;
}

} // namespace

void MetalObject_Mesh::CheckLoaded(const LoadContext& _Context) const
{
    // The outline is sampled every m_PointOffset, and every move adds a point to each edge longer
    // than m_InsertOffset: near zero, the one never ends and the other doubles the outline each
    // move until the memory runs out.
    constexpr float c_MinSpacing = 0.01f;
    // The comparison is negated so that NaN fails too, and isfinite turns away infinity.
    for (const auto& [field, value] : {std::pair{"m_PointOffset", m_PointOffset}, std::pair{"m_InsertOffset", m_InsertOffset}}) {
        if (!(value >= c_MinSpacing && std::isfinite(value))) {
            _Context.FailField(field, FormatFloat(value) + " is out of range: at least " + FormatFloat(c_MinSpacing) + " (world units between outline points)");
        }
    }
}

// Hands out a released slot before growing the store, reset so that no old link, state or spark
// time comes with it. Callers hold raw pointers into m_PointStore, so the store must not move its
// elements when it grows.
MetalObject_Mesh::ShapePoint* MetalObject_Mesh::NewPoint()
{
    if (m_FreePoints.empty()) return &m_PointStore.emplace_back();
    ShapePoint* point = m_FreePoints.back();
    m_FreePoints.pop_back();
    *point = ShapePoint();
    return point;
}

// The slot may be reset by the next NewPoint, so the point has to be out of the ring and both
// lists before or as it is released.
void MetalObject_Mesh::Release(ShapePoint* _Point) { m_FreePoints.push_back(_Point); }

void MetalObject_Mesh::Awake()
{
    m_ForgeManager = ForgeManager::Instance();
    m_SaveManager = SaveManager::Instance();
    m_FXManager = FXManager::Instance();

    m_Points = PointsFromPath(*m_StartShape);
    // SetPointsDirection yields outward directions for a clockwise ring only. The reversal has to
    // come before InitShapePoints, which takes the links from the order of the list.
    if (!MathsExtension::IsPolygonClockwise(FlatPositions(m_Points))) std::reverse(m_Points.begin(), m_Points.end());
    InitShapePoints(m_Points);
    SetPointsDirection(m_Points);
    // The hull copies the order of m_Points, so it is taken after the possible reversal.
    RefreshHull();
    // Move walks m_Points alone, so holes are not pushed by the tool.
    for (const Ref<BezierPath>& shape : m_HoleShapes) {
        std::vector<ShapePoint*> hole = PointsFromPath(*shape);
        InitShapePoints(hole);
        SetPointsDirection(hole);
        m_Holes.push_back(std::move(hole));
    }
    m_ToolLayer = LayerMask::NameToLayer("Tool");
    m_ToolMask = LayerMask::GetMask({"Tool"});
    RebuildPlate();
}

std::vector<MetalObject_Mesh::ShapePoint*> MetalObject_Mesh::PointsFromPath(const BezierPath& _Path)
{
    std::vector<ShapePoint*> points;
    // A step that does not advance would never end the walk (the file's check reports it).
    if (!(m_PointOffset > 0.0f)) return points;
    const float length = _Path.GetLength();
    for (float d = 0.0f; d < length; d += m_PointOffset) {
        const Vector3 p = _Path.GetPointAtDistance(d);
        ShapePoint* point = NewPoint();
        point->m_Position = Vector3(p.x, 0.0f, p.y);
        points.push_back(point);
    }
    return points;
}

// Closes the list into a ring: with four points, point 3 is followed by 0 and point 0 is preceded
// by 3. Adding count before taking 1 away keeps the unsigned index from wrapping below zero.
void MetalObject_Mesh::InitShapePoints(const std::vector<ShapePoint*>& _Points) const
{
    const size_t count = _Points.size();
    for (size_t i = 0; i < count; ++i) {
        ShapePoint* point = _Points[i];
        point->m_PointState = IsPointInBase(point->m_Position) ? PointState::BASE : PointState::RUNNING;
        point->m_NextPoint = _Points[(i + 1) % count];
        point->m_PreviousPoint = _Points[(i + count - 1) % count];
    }
}

// The direction is square to the line between the two neighbours. On a clockwise ring it points
// outwards: along the far edge, where the outline runs towards +x, the cross product gives +z. The
// links must be up to date before this runs.
void MetalObject_Mesh::SetPointsDirection(const std::vector<ShapePoint*>& _Points)
{
    for (ShapePoint* point : _Points) {
        point->m_Direction = Normalize(Cross(VectorDown, point->m_NextPoint->m_Position - point->m_PreviousPoint->m_Position));
    }
}

void MetalObject_Mesh::RefreshHull() { m_HullPoints = FlatPositions(m_Points); }

// The base is a rectangle around its centre, with the y of m_BasePosition and m_BaseRect measured
// along z. Its sides in x belong to it and its sides in z do not: for a 2 by 2 base at the origin,
// x = 1 is in and z = 1 is out.
bool MetalObject_Mesh::IsPointInBase(const Vector3& _Point) const
{
    if (!m_HasBase) return false;
    return std::abs(_Point.x - m_BasePosition.x) <= m_BaseRect.x * 0.5f && std::abs(_Point.z - m_BasePosition.y) < m_BaseRect.y * 0.5f;
}

void MetalObject_Mesh::Init(const LevelData& _LevelData, std::shared_ptr<const MetalData> _MetalData)
{
    m_BorderPrecision = _LevelData.m_BorderPrecision;
    m_BorderHeight = _LevelData.m_BorderHeight;
    m_MetalData = std::move(_MetalData);
    SetUpLooks();
    // Starting both clocks now holds back the first chip and the first pulse for one interval.
    m_ChipEffectTime = Time::GetTime();
    m_HapticsTime = Time::GetTime();
    if (_LevelData.m_HasForging) {
        m_PathPoints = PointsFromPath(*m_PathShape);
        // The polygon is taken before the reversal and keeps the path's own direction, which suits
        // the inside test, as that accepts either winding. m_PathPoints is made clockwise because
        // its outward directions and the error area depend on it.
        m_PathPolygon = FlatPositions(m_PathPoints);
        if (!MathsExtension::IsPolygonClockwise(m_PathPolygon)) std::reverse(m_PathPoints.begin(), m_PathPoints.end());
        InitShapePoints(m_PathPoints);
        SetPointsDirection(m_PathPoints);
        CreatePathModel();
    } else {
        EnableForgeHelper(false);
    }
    RebuildPlate();
}

// Returns the share of a step that the metal lets through, without changing the outline: 0 against
// the base, 1 when nothing is touched, otherwise the soft or hard factor. _Offset points from the
// metal towards the tool, against the way the points get pushed; that is why the look-ahead is
// subtracted.
float MetalObject_Mesh::PrepareOffset(const Vector3& _Offset)
{
    const Vector3 dir = Normalize(_Offset);
    const float length = Magnitude(_Offset);
    const Transform* transform = GetTransform();
    // The look-ahead runs in the plate's own plane, so the step is turned into it.
    const Vector3 lookAhead = transform->InverseTransformVector(_Offset) * m_ForgeManager->m_HardSpeedFactor;
    bool touched = false;
    bool intoTarget = false;
    for (const ShapePoint* point : m_Points) {
        if (!Physics::Raycast(transform->TransformPoint(point->m_Position), dir, length + c_HitSafeOffset, m_ToolMask)) continue;
        // One touched base point stops the whole step, whatever the other points would allow.
        if (point->m_PointState == PointState::BASE) return 0.0f;
        touched = true;
        // Once one point heads into the target the costly test is skipped, but the loop goes on,
        // as a later point may still belong to the base.
        if (!intoTarget && MathsExtension::IsPointInsidePolygon(m_PathPolygon, Flat(point->m_Position - lookAhead))) intoTarget = true;
    }
    if (!touched) return 1.0f;
    // The getter gives 0 in the tutorial, while the look-ahead above uses the plain field. With
    // the getter there, the look-ahead would shrink to nothing in the tutorial and a push into the
    // target would be noticed too late.
    return intoTarget ? m_ForgeManager->GetHardSpeedFactor() : m_ForgeManager->GetSoftSpeedFactor();
}

// Carries out one step and returns whether the tool touched a movable point. As in PrepareOffset,
// _Offset runs towards the tool, so points move by its opposite.
bool MetalObject_Mesh::Move(const Vector3& _Offset)
{
    const Vector3 dir = Normalize(_Offset);
    const float length = Magnitude(_Offset);
    const Transform* transform = GetTransform();

    // The blow is heavy when the tool lies within c_HeavyRayDistance outside the target line, seen
    // from any of its points. This affects the choice of haptic pulse, not the metal.
    bool heavy = false;
    for (const ShapePoint* point : m_PathPoints) {
        if (Physics::Raycast(transform->TransformPoint(point->m_Position), transform->TransformDirection(point->m_Direction), c_HeavyRayDistance,
                             m_ToolMask)) {
            heavy = true;
            break;
        }
    }

    bool touching = false;
    for (size_t g = 0; g < m_Points.size(); ++g) {
        ShapePoint& point = *m_Points[g];
        if (point.m_PointState == PointState::BASE) continue;
        const Vector3 world = transform->TransformPoint(point.m_Position);
        RaycastHit hit;
        // The ray starts a little behind the point, so that a tool face lying right on the point
        // is still hit.
        if (!Physics::Raycast(world - dir * c_HitSafeOffset, dir, hit, length + c_HitSafeOffset, m_ToolMask)) {
            // MarkPoints and FindHitSegment read these two, so what an earlier step left in them
            // has to go.
            point.m_HasMoved = false;
            point.m_MoveOffset = VectorZero;
            continue;
        }
        // Just in front of the tool's face after its step, in the plate's plane.
        Vector3 moved = transform->InverseTransformPoint(Vector3(hit.point.x, world.y, hit.point.z) - _Offset - dir * c_HitSafeOffset);
        // On a plate with no turn or scale, take a point at x = 0, a step of 0.5 along +x and a
        // tool face hit at 0.3. The face ends at -0.2, and the point is set c_HitSafeOffset beyond
        // that. Clearing y keeps the outline flat.
        moved.y = 0.0f;
        point.m_MoveOffset = moved - point.m_Position;
        point.m_HasMoved = true;
        touching = true;
        if (Magnitude(point.m_MoveOffset) > Mathf::Epsilon) PlayHitEffects(point, static_cast<int>(g), hit, heavy);
    }
    // With no contact the outline is unchanged, so the costly rebuild is skipped.
    if (!touching) return false;
    // A step that touches is a blow: one ring of the tool, however many points it pushed, and at
    // most one per m_HapticsRate, like the pulses.
    const float now = Time::GetTime();
    if (now - m_HitSoundTime >= m_ForgeManager->m_HapticsRate) {
        m_HitSoundTime = now;
        const Ref<Tool>& tool = m_ForgeManager->m_CurrentTool;
        Audio::Play("HammerHit", 1.0f, tool ? tool->m_HitPitch : 1.0f);
    }

    // The order matters. Marking compares the moves with the outline as it was before the step;
    // applying then drops and shifts points; inserting looks at the edges this has stretched;
    // directions need the final links; and the plate is built from the result.
    MarkPoints();
    ApplyMoves();
    InsertPoints(_Offset);
    SetPointsDirection(m_Points);
    RebuildPlate();
    return true;
}

void MetalObject_Mesh::PlayHitEffects(ShapePoint& _Point, int _Index, const RaycastHit& _Hit, bool _Heavy)
{
    const float now = Time::GetTime();
    // Effects appear on the plate's own plane, wherever the plate lies.
    const Vector3 where(_Hit.point.x, GetTransform()->TransformPoint(_Point.m_Position).y, _Hit.point.z);
    // Sparks are timed per point and come from even indices alone, so a wide blow does not spark
    // at each point it pushes. Chips and pulses below share one clock for the whole plate.
    if (_Index % 2 == 0 && now - _Point.m_SparkTime > c_SparkInterval) {
        _Point.m_SparkTime = now;
        m_FXManager->PlayFX("ForgingSpark", where, LookRotation(-_Hit.normal), nullptr, {m_MetalData->m_SparksColor, m_MetalData->m_SparksTrailColor});
        Audio::Play("Sparks");
    }
    if (now - m_ChipEffectTime > m_ChipEffectPopRate) {
        m_ChipEffectTime = now;
        m_FXManager->PlayFX("ForgingChip", where, QuaternionIdentity, m_MetalData->m_Material, {});
    }
    if (m_SaveManager->IsVibrationEnabled() && now - m_HapticsTime > m_ForgeManager->m_HapticsRate) {
        m_HapticsTime = now;
        if (_Heavy) {
            Log::Debug("heavy haptic");
            Haptics::Play(HapticType::RIGID_IMPACT);
        } else {
            Haptics::Play(HapticType::LIGHT_IMPACT);
        }
    }
}

// Decides which points the step removes, but only marks them. Removal waits for ApplyMoves,
// because the indices into m_Points and m_HullPoints must hold still during this loop.
void MetalObject_Mesh::MarkPoints()
{
    for (size_t i = 0; i < m_Points.size(); ++i) {
        ShapePoint* point = m_Points[i];
        // An earlier point's cut may have dropped this one already.
        if (point->m_PointState == PointState::VANISHED) continue;
        const float angle = Angle(point->m_Position - point->m_PreviousPoint->m_Position, point->m_Position - point->m_NextPoint->m_Position);
        // Despite its name, m_MaxShapeAngle is the smallest corner kept: a straight run measures
        // 180 degrees and a spike close to 0, so with a limit of 30 a corner of 20 goes.
        if (angle < m_MaxShapeAngle || angle > 360.0f - m_MaxShapeAngle) point->m_PointState = PointState::VANISHED;
        if (!point->m_HasMoved) continue;
        const Vector2 target = m_HullPoints[i] + Flat(point->m_MoveOffset);
        // A point pushed inwards lands within the old outline and needs no more care. One that
        // lands outside has gone through the far side, and the metal between has to be cut.
        if (MathsExtension::IsPointInsidePolygon(m_HullPoints, target)) continue;
        point->m_PointState = PointState::VANISHED;
        // If no crossed edge is found, the point vanishes alone.
        if (!FindHitSegment(static_cast<int>(i), m_LastHitPrevIndex, m_LastHitNextIndex)) continue;
        ShapePoint* from = m_Points[static_cast<size_t>(m_LastHitPrevIndex)];
        ShapePoint* to = m_Points[static_cast<size_t>(m_LastHitNextIndex)];
        const std::vector<ShapePoint*> cut = GetCutList(point, from, to);
        // An empty list means that the base lies both ways round, so no side may be cut off;
        // besides the point, just the ends of the crossed edge go.
        if (cut.empty()) {
            from->m_PointState = PointState::VANISHED;
            to->m_PointState = PointState::VANISHED;
        }
        for (ShapePoint* dropped : cut) dropped->m_PointState = PointState::VANISHED;
    }
}

// Removes the marked points and shifts the moved ones, keeping list, hull and links in step. After
// an erase the index stays put, because the next point has slid into its place: with 2 removed,
// the old 3 is now 2.
void MetalObject_Mesh::ApplyMoves()
{
    for (size_t i = 0; i < m_Points.size();) {
        ShapePoint* point = m_Points[i];
        if (point->m_PointState == PointState::VANISHED) {
            point->m_PreviousPoint->m_NextPoint = point->m_NextPoint;
            point->m_NextPoint->m_PreviousPoint = point->m_PreviousPoint;
            m_Points.erase(m_Points.begin() + static_cast<std::ptrdiff_t>(i));
            m_HullPoints.erase(m_HullPoints.begin() + static_cast<std::ptrdiff_t>(i));
            // Comes last, once neither neighbour nor list refers to the point, as the slot can be
            // handed out again from here on.
            Release(point);
            continue;
        }
        if (point->m_HasMoved) {
            point->m_HasMoved = false;
            point->m_Position += point->m_MoveOffset;
            m_HullPoints[i] = Flat(point->m_Position);
        }
        ++i;
    }
}

void MetalObject_Mesh::InsertPoints(const Vector3& _Offset)
{
    const Transform* transform = GetTransform();
    for (size_t i = 0; i < m_Points.size();) {
        // The last point pairs with the first, so the closing edge is looked at too; its new point
        // goes in at index 0, which is the same place in the ring.
        const size_t j = i + 1 < m_Points.size() ? i + 1 : 0;
        ShapePoint* point = m_Points[i];
        ShapePoint* partner = m_Points[j];
        if (Distance(Flat(point->m_Position), Flat(partner->m_Position)) <= m_InsertOffset + 0.01f) {
            ++i;
            continue;
        }
        Vector3 candidate = (point->m_Position + partner->m_Position) * 0.5f;
        const Vector3 worldMiddle = transform->TransformPoint(candidate);
        if (Physics::CheckSphere(worldMiddle, c_HitSafeOffset, m_ToolMask)) {
            // The tool presses on this edge: the new point goes onto the tool's face.
            const Vector3 normal = transform->TransformDirection(Normalize(Cross(VectorDown, partner->m_Position - point->m_Position)));
            RaycastHit hit;
            // The ray starts on the inner side of the edge and runs outwards to find the tool's
            // face. Without a hit there is no sound place for the point, and the edge stays as it
            // is.
            if (!Physics::Raycast(worldMiddle - normal * c_SafeRayDistance, normal, hit, 1.0f, m_ToolMask)) {
                ++i;
                continue;
            }
            candidate = transform->InverseTransformPoint(hit.point - _Offset - normal * c_HitSafeOffset);
            candidate.y = 0.0f;
        }
        // Neither new half may cross the outline, or the ring would cut through itself. The edges
        // meeting at the halves' ends do not count, since this test leaves out touching ends.
        if (IsSegmentIntersects(Flat(point->m_Position), Flat(candidate)) || IsSegmentIntersects(Flat(candidate), Flat(partner->m_Position))) {
            ++i;
            continue;
        }
        // All four links and both lists change together; the new point's direction is left to the
        // SetPointsDirection call in Move.
        ShapePoint* inserted = NewPoint();
        inserted->m_PointState = PointState::RUNNING;
        inserted->m_Position = candidate;
        inserted->m_PreviousPoint = point;
        inserted->m_NextPoint = partner;
        point->m_NextPoint = inserted;
        partner->m_PreviousPoint = inserted;
        m_Points.insert(m_Points.begin() + static_cast<std::ptrdiff_t>(j), inserted);
        m_HullPoints.insert(m_HullPoints.begin() + static_cast<std::ptrdiff_t>(j), Flat(candidate));
        // Steps over the new point to the old partner, so that the fresh halves are not split
        // again in this pass.
        i += 2;
    }
}

// Finds the first edge, in list order, that the point's move crosses, and gives the indices of its
// ends. The edges meeting at the point itself do not count, because touching ends are left out.
// Without a crossing both indices are -1 and the result is false.
bool MetalObject_Mesh::FindHitSegment(int _PointIndex, int& _PreviousIndex, int& _NextIndex) const
{
    _PreviousIndex = -1;
    _NextIndex = -1;
    const Vector2 a = m_HullPoints[static_cast<size_t>(_PointIndex)];
    const Vector2 b = a + Flat(m_Points[static_cast<size_t>(_PointIndex)]->m_MoveOffset);
    const size_t count = m_HullPoints.size();
    for (size_t k = 0; k < count; ++k) {
        const size_t next = (k + 1) % count;
        if (MathsExtension::SegmentIntersects(a, b, m_HullPoints[k], m_HullPoints[next], false)) {
            _PreviousIndex = static_cast<int>(k);
            _NextIndex = static_cast<int>(next);
            return true;
        }
    }
    return false;
}

// Lists the points to drop when _Point has crossed the edge _From-_To. The crossing splits the
// ring in two; walking from _Point either way until an end of the edge is met gives the two
// candidates, with _Point and the end included.
std::vector<MetalObject_Mesh::ShapePoint*> MetalObject_Mesh::GetCutList(ShapePoint* _Point, ShapePoint* _From, ShapePoint* _To) const
{
    // Every walk stays within one turn of the ring, whatever the links say.
    const size_t limit = m_Points.size() + 1;
    auto isEnd = [_From, _To](const ShapePoint* _P) { return _P == _From || _P == _To; };
    auto walk = [&](bool _Forward, bool _StopAtBase, bool& _GaveUp) {
        std::vector<ShapePoint*> piece{_Point};
        _GaveUp = false;
        ShapePoint* current = _Point;
        while (!isEnd(current)) {
            // Meeting the base means this side holds it and must stay. The size test ends a walk
            // that does not reach the edge.
            if ((_StopAtBase && current->m_PointState == PointState::BASE) || piece.size() > limit) {
                _GaveUp = true;
                break;
            }
            current = _Forward ? current->m_NextPoint : current->m_PreviousPoint;
            piece.push_back(current);
        }
        return piece;
    };

    bool forwardGaveUp = false;
    bool backwardGaveUp = false;
    if (m_HasBase) {
        // The piece without the base goes.
        std::vector<ShapePoint*> forward = walk(true, true, forwardGaveUp);
        if (!forwardGaveUp) return forward;
        std::vector<ShapePoint*> backward = walk(false, true, backwardGaveUp);
        if (!backwardGaveUp) return backward;
        // Both ways run into the base; MarkPoints handles the empty list itself.
        return {};
    }
    std::vector<ShapePoint*> forward = walk(true, false, forwardGaveUp);
    std::vector<ShapePoint*> backward = walk(false, false, backwardGaveUp);
    // The smaller piece goes; a tie drops the backward one.
    return MathsExtension::GetPolygonArea(FlatPositions(forward)) < MathsExtension::GetPolygonArea(FlatPositions(backward)) ? forward : backward;
}

// Follows the links instead of the hull, and so sees the points InsertPoints has already added in
// the same pass.
bool MetalObject_Mesh::IsSegmentIntersects(Vector2 _From, Vector2 _To) const
{
    for (const ShapePoint* point : m_Points) {
        if (MathsExtension::SegmentIntersects(_From, _To, Flat(point->m_Position), Flat(point->m_NextPoint->m_Position), false)) return true;
    }
    return false;
}

// m_PathPoints is used here instead of m_PathPolygon because Init has made it clockwise, as the
// measure asks. Holes take no part in the error.
float MetalObject_Mesh::GetErrorArea() const { return ForgingErrorArea::Measure(FlatPositions(m_PathPoints), m_HullPoints); }

// Tests the shape's corners, not the edges between them; an empty shape counts as inside.
bool MetalObject_Mesh::IsShapeInside(const std::vector<Vector3>& _Shape) const
{
    return std::all_of(_Shape.begin(), _Shape.end(), [this](const Vector3& _P) { return MathsExtension::IsPointInsidePolygon(m_HullPoints, Flat(_P)); });
}

// Gives the free part of the outline: the whole ring when there is no base, otherwise the stretch
// that begins where the outline leaves it.
std::vector<Vector3> MetalObject_Mesh::GetBorderPoints() const
{
    std::vector<Vector3> border;
    if (m_Points.empty()) return border;
    if (!m_HasBase) {
        for (const ShapePoint* point : m_Points) border.push_back(point->m_Position);
        return border;
    }
    const auto start = std::find_if(m_Points.begin(), m_Points.end(), [](const ShapePoint* _P) {
        return _P->m_PointState == PointState::RUNNING && _P->m_PreviousPoint->m_PointState == PointState::BASE;
    });
    // If no running point follows a base point, the walk starts from the first point of the list.
    const ShapePoint* current = start == m_Points.end() ? m_Points.front() : *start;
    border.push_back(current->m_Position);
    // An outline with no point in its base would go round for ever: one turn is the most.
    current = current->m_NextPoint;
    while (current->m_NextPoint->m_PointState != PointState::BASE && border.size() < m_Points.size()) {
        border.push_back(current->m_Position);
        current = current->m_NextPoint;
    }
    return border;
}

// Samples the drawn path afresh, with the spacing and axes of PointsFromPath, and does not look at
// the current points. It therefore works on a template on which neither Awake nor Init has run. A
// forged outline without a target shape falls back to the start shape.
std::vector<Vector3> MetalObject_Mesh::GetWorkedOutline(bool _Forged) const
{
    std::vector<Vector3> outline;
    const BezierPath* shape = _Forged && m_PathShape ? m_PathShape.Get() : m_StartShape.Get();
    if (!shape || !(m_PointOffset > 0.0f)) return outline;
    const float length = shape->GetLength();
    for (float d = 0.0f; d < length; d += m_PointOffset) {
        const Vector3 p = shape->GetPointAtDistance(d);
        outline.emplace_back(p.x, 0.0f, p.y);
    }
    return outline;
}

namespace {

// Rings of the rounded rim: 2 is a bevel, and more than this looks no rounder on a phone while
// every ring adds a copy of the outline to the mesh rebuilt each frame of a pour.
constexpr int32_t c_MaxBorderPrecision = 32;
// A plate thicker than this no longer fits the moulds.
constexpr float c_MaxBorderHeight = 1.0f;
// A plate's outlines are sampled every few centimetres into the points a move walks: longer than
// this is bigger than any mould (and would take millions of points).
constexpr float c_MaxOutlineLength = 100.0f;

} // namespace

// Inspects the plate on the object's template. The code below a FailField uses the pointers just
// checked, so it relies on that call not returning.
void MetalObject_Mesh::CheckLevel(const LoadContext& _Context, const LevelData& _Level)
{
    CheckCount(_Context, "m_BorderPrecision", _Level.m_BorderPrecision, 2, c_MaxBorderPrecision, "rings of the plate's rounded rim");
    CheckPositive(_Context, "m_BorderHeight", _Level.m_BorderHeight, c_MaxBorderHeight, "the thickness of one plate");
    const MetalObject* object = _Level.m_Object ? _Level.m_Object->GetComponent<MetalObject>() : nullptr;
    if (!object) return; // the object's own check names what is missing
    const MetalObject_Mesh* plate = dynamic_cast<const MetalObject_Mesh*>(object->m_Mesh.Get());
    if (!plate) _Context.FailField("m_Object", "the object's template has no plate (its MetalObject's m_Mesh)");
    if (!plate->m_MeshFilter || !plate->m_MeshRenderer) _Context.FailField("m_Object", "the object's plate has no mesh filter or renderer");
    if (!plate->m_StartShape) _Context.FailField("m_Object", "the object's plate has no start shape (m_StartShape)");
    // This has to come before the length check at the end, which follows each hole's reference.
    for (const Ref<BezierPath>& hole : plate->m_HoleShapes) {
        if (!hole) _Context.FailField("m_Object", "one of the plate's m_HoleShapes has no path");
    }
    // A target is required only for a forging level, but one that is present has its length
    // checked in either case.
    if (_Level.m_HasForging && !plate->m_PathShape) _Context.FailField("m_Object", "the level forges but its plate has no target shape (m_PathShape)");
    auto checkLength = [&](const BezierPath& _Path, const char* _What) {
        const float length = _Path.GetLength();
        // Negated so that a NaN length fails as well. With the smallest spacing of 0.01 that
        // CheckLoaded allows, a length of 100 comes to about 10,000 points.
        if (!(length <= c_MaxOutlineLength)) {
            _Context.FailField("m_Object", std::string("the plate's ") + _What + " is " + FormatFloat(length) + " long: at most " +
                                               FormatFloat(c_MaxOutlineLength) + " (an outline within the moulds)");
        }
    };
    checkLength(*plate->m_StartShape, "start shape (m_StartShape)");
    if (plate->m_PathShape) checkLength(*plate->m_PathShape, "target shape (m_PathShape)");
    for (const Ref<BezierPath>& hole : plate->m_HoleShapes) checkLength(*hole, "hole (m_HoleShapes)");

}

} // namespace Game
