/*
 * Grows a closed ring of points outward across the floor and turns it into a slab mesh after each
 * step. Play seeds the ring round m_SpreadOrigin, which has to be set before, and SetHold starts
 * the speed ramp up or down. Update then works through one frame: Prepare plans the moves,
 * CheckOverlaps marks points that ran into another front, Move carries the plan out and drops the
 * marked points, Populate and RemoveSpikes tidy the spacing, and RebuildMesh reads the result. The
 * steps talk to each other only through m_Points, the point states and the planned offsets, so
 * their order matters.
 */
#include "game/pouring/SpreadOutMesh.h"
#include "game/core/Format.h"
#include "game/data/MetalData.h"
#include "game/forging/MathsExtension.h"
#include "game/forging/SlabMesh.h"
#include "game/fx/SelectiveBloom.h"
#include "packages/custom/Geometry.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/geometry/Triangulator.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Elementary.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game {

FORGE_DEFINE_TYPE(SpreadOutMesh)

void SpreadOutMesh::DeclareFields(Fields<SpreadOutMesh>& _Fields)
{
    // m_SpreadOrigin, m_BorderPrecision and m_BorderHeight are not declared here. They keep their
    // zero defaults until other code sets them, and with a precision of 0 the slab gets no rim.
    _Fields.Add("m_MeshFilter", &SpreadOutMesh::m_MeshFilter);
    _Fields.Add("m_MeshRenderer", &SpreadOutMesh::m_MeshRenderer);
    _Fields.Add("m_Bloom", &SpreadOutMesh::m_Bloom);
    _Fields.Add("m_PointOffset", &SpreadOutMesh::m_PointOffset);
    _Fields.Add("m_InsertOffset", &SpreadOutMesh::m_InsertOffset);
    _Fields.Add("m_MinRadius", &SpreadOutMesh::m_MinRadius);
    _Fields.Add("m_HoldSpeed", &SpreadOutMesh::m_HoldSpeed);
    _Fields.Add("m_HoldSpeedDuration", &SpreadOutMesh::m_HoldSpeedDuration);
    _Fields.Add("m_HoldSpeedCurve", &SpreadOutMesh::m_HoldSpeedCurve);
}

namespace {

constexpr float c_TwoPi = 6.2831855f;
// A vertex of the projected outline is pulled back this far along its own motion, so that a
// point never counts as inside the outline because of its own corner.
constexpr float c_PullBack = 0.0001f;
// Degrees between the two edges at a point: 180 is a straight run, near 0 a needle.
constexpr float c_SpikeAngle = 10.0f;

Vector2 Flat(const Vector3& _V) { return Vector2(_V.x, _V.z); }

// Height is cleared before normalising, so a sloped surface normal still gives a horizontal
// direction of unit length.
Vector3 Horizontal(Vector3 _V)
{
    _V.y = 0.0f;
    return Normalize(_V);
}

} // namespace

void SpreadOutMesh::CheckLoaded(const LoadContext& _Context) const
{
    // An edge longer than the insert spacing is split in two, so a spacing at or near zero splits
    // the outline without end, until the memory runs out.
    constexpr float c_MinSpacing = 0.01f;
    for (const auto& [field, value] : {std::pair{"m_PointOffset", m_PointOffset}, std::pair{"m_InsertOffset", m_InsertOffset}}) {
        // Written as a negated comparison so that NaN fails too; infinity passes the comparison
        // and is caught by isfinite.
        if (!(value >= c_MinSpacing && std::isfinite(value))) {
            _Context.FailField(field, FormatFloat(value) + " is out of range: at least " + FormatFloat(c_MinSpacing) + " (world units between outline points)");
        }
    }
    // The same division as in Play, which rounds it down to the number of points; fewer than three
    // cannot enclose an area.
    if (!(m_MinRadius * c_TwoPi / m_PointOffset >= 3.0f && std::isfinite(m_MinRadius))) {
        _Context.FailField("m_MinRadius", FormatFloat(m_MinRadius) + " is out of range: the first ring needs room for three points m_PointOffset apart");
    }
}

// A deque does not move its elements when it grows at the end, so the raw pointers in m_Points and
// in the links stay valid.
SpreadOutMesh::ShapePoint* SpreadOutMesh::NewPoint() { return &m_PointStore.emplace_back(); }

void SpreadOutMesh::Play(const MetalData& _MetalData, std::function<void()> _OnEnded)
{
    m_MeshRenderer->SetMaterial(_MetalData.m_Material);
    m_Bloom->Color = _MetalData.m_BloomColor;
    m_Bloom->Strength = _MetalData.m_BloomIntensity;
    m_ObstacleMask = LayerMask::GetMask({"Obstacle"});

    // Rounding down and then dividing the full circle evenly avoids a short last gap. With radius
    // 0.5 and spacing 0.1, 31.4 becomes 31 points, each about 0.101 of arc apart.
    const int count = static_cast<int>(std::floor(m_MinRadius * c_TwoPi / m_PointOffset));
    const float step = c_TwoPi / static_cast<float>(count);
    m_Points.clear();
    float angle = 0.0f;
    for (int k = 0; k < count; ++k, angle += step) {
        ShapePoint* point = NewPoint();
        point->m_PointState = PointState::RUNNING;
        const Vector3 offset(Mathf::Cos(angle) * m_MinRadius, 0.0f, Mathf::Sin(angle) * m_MinRadius);
        point->m_Position = m_SpreadOrigin + offset;
        point->m_Direction = Normalize(offset);
        RaycastHit hit;
        // An obstacle inside the starting circle would leave this point on its far side. The point
        // starts at rest on the surface instead, facing into it.
        if (Physics::Raycast(m_SpreadOrigin, offset, hit, Magnitude(offset), m_ObstacleMask)) {
            point->m_PointState = PointState::ON_OBSTACLE;
            point->m_Position = hit.point;
            point->m_MoveOffset = VectorZero;
            point->m_Direction = Horizontal(-hit.normal);
        }
        if (!m_Points.empty()) {
            point->m_PreviousPoint = m_Points.back();
            m_Points.back()->m_NextPoint = point;
        }
        m_Points.push_back(point);
    }
    // Closes the ring: the loop above only links each point to the one before it.
    if (!m_Points.empty()) {
        m_Points.front()->m_PreviousPoint = m_Points.back();
        m_Points.back()->m_NextPoint = m_Points.front();
    }
    m_IsPlaying = true;
    m_OnEnded = std::move(_OnEnded);
}

// Each call restarts the ramp clock, even with an unchanged value. Called every frame, it would
// hold the ramp at its start.
void SpreadOutMesh::SetHold(bool _IsHold)
{
    m_IsHold = _IsHold;
    m_HoldTime = Time::GetTime();
}

void SpreadOutMesh::Update()
{
    if (!m_IsPlaying) return;
    // Development aid: freezes the puddle where it is, without telling the owner.
    if (Input::GetKeyDown(KeyCode::S)) m_IsPlaying = false;
    UpdateSpeed();
    // A point that reaches its obstacle in this frame still counts as running here, so its last
    // move gets into the mesh and the end comes a frame later.
    if (!Prepare()) {
        EndSpreading();
        return;
    }
    CheckOverlaps();
    Move();
    Populate();
    RemoveSpikes();
    RebuildMesh();
}

void SpreadOutMesh::UpdateSpeed()
{
    // Progress along the ramp, held at 1 once the duration is over. With a duration of 0.5 and a
    // linear curve, 0.25 seconds after a press the speed is half of m_HoldSpeed.
    const float t = Mathf::Clamp((Time::GetTime() - m_HoldTime) / m_HoldSpeedDuration, 0.0f, 1.0f);
    const float c = m_HoldSpeedCurve.Evaluate(t);
    // A release always ramps down from full speed, whatever the speed was then.
    m_Speed = m_IsHold ? Mathf::Lerp(0.0f, m_HoldSpeed, c) : Mathf::Lerp(m_HoldSpeed, 0.0f, c);
}

bool SpreadOutMesh::Prepare()
{
    bool anyRunning = false;
    const float delta = Time::DeltaTime();
    for (ShapePoint* point : m_Points) {
        if (point->m_PointState != PointState::RUNNING) continue;
        anyRunning = true;
        // The outward direction is perpendicular to the line between the two neighbours. With the
        // previous one at x = 1 and the next at x = -1, the edge is (-2, 0, 0) and the cross
        // product (0, 0, -2); an old direction of (0, 0, 1) flips it. Positions do not change in
        // this loop, so the order of the points has no effect.
        const Vector3 edge = point->m_NextPoint->m_Position - point->m_PreviousPoint->m_Position;
        Vector3 normal = Cross(edge, VectorUp);
        // The new direction stays on the outward side of the old one.
        if (Dot(point->m_Direction, normal) < 0.0f) normal = -normal;
        point->m_Direction = Horizontal(normal);
        point->m_MoveOffset = point->m_Direction * m_Speed * delta;
        RaycastHit hit;
        // The ray is exactly as long as the planned move, so it finds only what the point would
        // pass through in this frame. The move is then cut to end on the surface.
        if (Physics::Raycast(point->m_Position, point->m_MoveOffset, hit, Magnitude(point->m_MoveOffset), m_ObstacleMask)) {
            point->m_PointState = PointState::RUNNING_TO_OBSTACLE;
            point->m_MoveOffset = hit.point - point->m_Position;
            point->m_Direction = Horizontal(-hit.normal);
        }
    }
    return anyRunning;
}

void SpreadOutMesh::CheckOverlaps()
{
    // Where every point will be after this frame's move.
    m_Projected.resize(m_Points.size());
    for (size_t k = 0; k < m_Points.size(); ++k) m_Projected[k] = Flat(m_Points[k]->m_Position + m_Points[k]->m_MoveOffset);

    for (size_t i = 0; i < m_Points.size(); ++i) {
        ShapePoint& point = *m_Points[i];
        // The state is read afresh for each point: one already marked as the partner of an earlier
        // point is skipped and does not take a further point with it.
        if (point.m_PointState != PointState::RUNNING && point.m_PointState != PointState::RUNNING_TO_OBSTACLE) continue;
        const Vector2 q = m_Projected[i];
        m_Projected[i] = q - c_PullBack * Normalize(Flat(point.m_MoveOffset));
        // A point that moves into the outline has met another front: it and the nearest free
        // point of that front vanish, and the ring closes over the gap.
        if (MathsExtension::IsPointInsidePolygon(m_Projected, q)) {
            const int grab = GetGrabPoint(Vector3(q.x, 0.0f, q.y), static_cast<int>(i));
            // Points are only marked here and Move takes them out, which keeps the indices of
            // m_Points and m_Projected in step during the loop.
            point.m_PointState = PointState::VANISHED;
            m_Points[static_cast<size_t>(grab)]->m_PointState = PointState::VANISHED;
        }
        // The pull-back holds for this point's own test only; the later tests need its real
        // target.
        m_Projected[i] = q;
    }
}

// Joins the two neighbours, then closes the gap in the list. Later points slide down one index, so
// a caller that loops must look at the same index again.
void SpreadOutMesh::Unlink(int _Index)
{
    ShapePoint* point = m_Points[static_cast<size_t>(_Index)];
    point->m_PreviousPoint->m_NextPoint = point->m_NextPoint;
    point->m_NextPoint->m_PreviousPoint = point->m_PreviousPoint;
    m_Points.erase(m_Points.begin() + _Index);
}

void SpreadOutMesh::Move()
{
    int i = 0;
    while (i < static_cast<int>(m_Points.size())) {
        ShapePoint& point = *m_Points[static_cast<size_t>(i)];
        const PointState state = point.m_PointState;
        if (state == PointState::ON_OBSTACLE || state == PointState::OVERLAPPED) {
            ++i;
            continue;
        }
        if (state == PointState::VANISHED) {
            Unlink(i);
            continue;
        }
        // A point whose track crosses a neighbour's would fold the outline over itself.
        const auto track = [](const ShapePoint& _Point, Vector2& _From, Vector2& _To) {
            _From = Flat(_Point.m_Position);
            // Twice the planned move, to catch a crossing before it happens. Points at (0, 0) and
            // (1, 0) moving by (0.3, 0.3) and (-0.3, 0.3) do not meet yet, but their doubled
            // tracks cross at (0.5, 0.5).
            _To = Flat(_Point.m_Position + 2.0f * _Point.m_MoveOffset);
        };
        Vector2 from, to, previousFrom, previousTo, nextFrom, nextTo;
        track(point, from, to);
        track(*point.m_PreviousPoint, previousFrom, previousTo);
        track(*point.m_NextPoint, nextFrom, nextTo);
        if (CustomPackages::Geometry::SegmentIntersects(from, to, previousFrom, previousTo, false) ||
            CustomPackages::Geometry::SegmentIntersects(from, to, nextFrom, nextTo, false)) {
            Unlink(i);
            continue;
        }
        point.m_Position += point.m_MoveOffset;
        // From here on Prepare leaves the point alone; once no point is running, the spreading
        // ends.
        if (state == PointState::RUNNING_TO_OBSTACLE) point.m_PointState = PointState::ON_OBSTACLE;
        ++i;
    }
}

void SpreadOutMesh::Populate()
{
    int i = 0;
    while (i < static_cast<int>(m_Points.size())) {
        const size_t count = m_Points.size();
        ShapePoint* point = m_Points[static_cast<size_t>(i)];
        ShapePoint* partner = m_Points[(static_cast<size_t>(i) + 1) % count];
        // An edge with both ends at rest no longer grows, so it is not split.
        if (point->m_PointState != PointState::RUNNING && partner->m_PointState != PointState::RUNNING) {
            ++i;
            continue;
        }
        const float distance = Distance(point->m_Position, partner->m_Position);
        // The same index is tested again after a split, until its edge is short enough. With a
        // limit of 0.3, an edge of 1.0 is halved to 0.5 and then to 0.25.
        if (distance > m_InsertOffset) {
            const Vector3 across = partner->m_Position - point->m_Position;
            // An edge that spans an obstacle stays long: a midpoint would sit on the far side.
            const bool blocked = Physics::Raycast(point->m_Position, across, distance, m_ObstacleMask) ||
                                 Physics::Raycast(partner->m_Position, -across, distance, m_ObstacleMask);
            if (!blocked) {
                ShapePoint* middle = NewPoint();
                middle->m_PointState = PointState::RUNNING;
                middle->m_Position = (point->m_Position + partner->m_Position) * 0.5f;
                // A rough outward direction is enough: Prepare works out the exact one in the next
                // frame and uses this one to pick the side.
                middle->m_Direction = Normalize(point->m_Direction + partner->m_Direction);
                point->m_NextPoint = middle;
                middle->m_PreviousPoint = point;
                middle->m_NextPoint = partner;
                partner->m_PreviousPoint = middle;
                const bool last = static_cast<size_t>(i) == count - 1;
                // The midpoint of the closing edge goes to the front of the list. That moves the
                // last point up one index, so the loop reaches it again after rechecking the one
                // before it.
                m_Points.insert(last ? m_Points.begin() : m_Points.begin() + i + 1, middle);
                continue;
            }
        }
        ++i;
    }
}

void SpreadOutMesh::RemoveSpikes()
{
    int i = 0;
    while (i < static_cast<int>(m_Points.size())) {
        const ShapePoint& point = *m_Points[static_cast<size_t>(i)];
        const Vector3 toPrevious = point.m_PreviousPoint->m_Position - point.m_Position;
        const Vector3 toNext = point.m_NextPoint->m_Position - point.m_Position;
        if (Angle(toPrevious, toNext) < c_SpikeAngle) {
            Log::Warning("Remove spike on " + std::to_string(i));
            Unlink(i);
            continue;
        }
        ++i;
    }
}

// The sum is twice the signed area in x and z. The unit square (0, 0), (1, 0), (1, 1), (0, 1)
// gives -2, which is counter-clockwise.
bool SpreadOutMesh::IsClockwise() const
{
    float sum = 0.0f;
    const size_t count = m_Points.size();
    for (size_t i = 0; i < count; ++i) {
        const Vector3& a = m_Points[i]->m_Position;
        const Vector3& b = m_Points[(i + 1) % count]->m_Position;
        sum += (b.x - a.x) * (b.z + a.z);
    }
    return sum > 0.0f;
}

void SpreadOutMesh::RebuildMesh()
{
    // The rim triangles take their winding from the list order, so the list has to run
    // counter-clockwise before anything is built from it.
    if (IsClockwise()) std::reverse(m_Points.begin(), m_Points.end());

    m_Outline.resize(m_Points.size());
    for (size_t i = 0; i < m_Points.size(); ++i) m_Outline[i] = m_Points[i]->m_Position;
    PolygonMesh top = Triangulator::Triangulate(m_Outline, {}, VectorUp);

    std::vector<Vector3> vertices = std::move(top.vertices);
    std::vector<Vector2> uvs = std::move(top.uvs);
    // Copied, not moved: the bottom face still needs the top's own triangles after AddRound has
    // added the rim to this list.
    std::vector<int> triangles = top.triangles;
    const int topCount = static_cast<int>(vertices.size());
    AddRound(vertices, uvs, triangles);

    AppendBottomFace(vertices, uvs, triangles, topCount, top.triangles, m_BorderHeight);

    if (!m_Mesh) {
        m_Mesh = std::make_shared<Mesh>();
        m_Mesh->SetName("SpreadOut");
    }
    // The outline can lose points between frames, and old triangles could then name vertices past
    // the end.
    m_Mesh->Clear();
    m_Mesh->SetVertices(std::move(vertices));
    m_Mesh->SetUVs(std::move(uvs));
    m_Mesh->SetTriangles(std::move(triangles));
    m_Mesh->RecalculateBounds();
    m_Mesh->RecalculateNormals();
    m_MeshFilter->SetMesh(m_Mesh);
}

void SpreadOutMesh::AddRound(std::vector<Vector3>& _Vertices, std::vector<Vector2>& _Uvs, std::vector<int>& _Triangles) const
{
    const int precision = m_BorderPrecision;
    if (precision <= 0) return;
    const int count = static_cast<int>(m_Points.size());
    const int base = static_cast<int>(_Vertices.size());
    const Vector3 half = VectorUp * m_BorderHeight * 0.5f;
    // Ring 0 lies on the outline at the top, the last ring a plate thickness lower; the rings
    // between bulge outward in a half circle.
    const float step = 180.0f / static_cast<float>(precision - 1);
    // With a precision of 5 the rings stand at 0, 45, 90, 135 and 180 degrees. At a height of 0.2
    // the middle ring lies 0.1 below the outline and 0.1 outside it, the last one 0.2 straight
    // below.
    float angle = 0.0f;
    for (int ring = 0; ring < precision; ++ring) {
        for (const ShapePoint* point : m_Points) {
            const Vector3 centre = point->m_Position - half;
            // Turning the upright half-height vector about this axis tips it towards the point's
            // outward direction.
            const Vector3 axis = Cross(VectorUp, point->m_Direction);
            const Vector3 vertex = centre + AngleAxis(angle, axis) * half;
            _Vertices.push_back(vertex);
            _Uvs.emplace_back(vertex.x, vertex.z);
        }
        angle += step;
    }
    for (int ring = 0; ring + 1 < precision; ++ring) {
        for (int j = 0; j < count; ++j) {
            const int a = base + ring * count + j;
            // The next vertex on the same ring; the last one wraps to the ring's first, which
            // closes the rim.
            const int x = j == count - 1 ? base + ring * count : a + 1;
            _Triangles.insert(_Triangles.end(), {a + count, a, x + count, a, x, x + count});
        }
    }
}

int SpreadOutMesh::GetGrabPoint(const Vector3& _Point, int _CurrentIndex) const
{
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(m_Points.size()); ++i) {
        const ShapePoint& candidate = *m_Points[static_cast<size_t>(i)];
        if (i == _CurrentIndex || candidate.m_PointState == PointState::ON_OBSTACLE) continue;
        // The caller passes a height of 0. The candidates share one height, so the difference does
        // not change which is nearest.
        const float distance = Distance(candidate.m_Position, _Point);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void SpreadOutMesh::EndSpreading()
{
    // Cleared before the callback, so an owner that calls Play from it is not stopped again.
    m_IsPlaying = false;
    GameObject* collider = GameObject::Create("Obstacle");
    collider->SetLayer(LayerMask::NameToLayer("Obstacle"));
    collider->GetTransform()->SetParent(GetTransform(), false);
    // The slab hangs below the outline. Raised by half its thickness, it meets rays at the
    // outline's height halfway up its side, not at its top edge.
    collider->GetTransform()->SetLocalPosition(VectorUp * m_BorderHeight * 0.5f);
    collider->GetTransform()->SetLocalRotation(QuaternionIdentity);
    collider->AddComponent<MeshCollider>()->SetMesh(m_Mesh);
    m_ColliderTr = collider;
    if (m_OnEnded) m_OnEnded();
}

// Tests only the corners of _Inside, which is enough when _Outside is convex. An empty _Inside
// counts as inside.
bool SpreadOutMesh::IsPolygonInside(const std::vector<Vector2>& _Inside, const std::vector<Vector2>& _Outside)
{
    return std::all_of(_Inside.begin(), _Inside.end(), [&](const Vector2& _Point) { return CustomPackages::Geometry::IsPointInPolygon(_Point, _Outside); });
}

// Takes back the raise from EndSpreading so that the collider matches the visible slab; valid only
// after the spreading has ended.
void SpreadOutMesh::ResetColliderPos() { m_ColliderTr->GetTransform()->SetLocalPosition(VectorZero); }

} // namespace Game
