#include "game/polygon/GreinerHormannAlgorithm.h"

#include "game/polygon/EdgeCrossings.h"
#include "game/polygon/Intersections.h"
#include "game/polygon/MathUtility.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

#include <algorithm>

namespace GreinerHormann {

using ClipVertex = GreinerHormannAlgorithm::ClipVertex;
using Polygon = std::vector<Vector2>;

namespace {

constexpr int c_MaxLoopSteps = GreinerHormannAlgorithm::c_MaxLoopSteps;

// The input vertices of one polygon, in input order. They are created together, so the ring's
// "list" is a run of consecutive vertices; every walk round the ring starts and ends at the first.
struct Ring {
    ClipVertex* first;
};

// Storage kept from call to call, so that a clip allocates only its result once warmed up.
// Nothing in it carries over: every call starts by clearing what it uses.
struct Workspace {
    std::vector<ClipVertex> vertices;
    std::vector<EdgeCrossing> crossings;
    std::vector<ClipVertex*> traced;
};

Workspace& GetWorkspace()
{
    thread_local Workspace workspace;
    return workspace;
}

int32_t Count(const Polygon& _Polygon) { return static_cast<int32_t>(_Polygon.size()); }

// Counts the steps of one walk; the step past c_MaxLoopSteps is refused with one log line.
class LoopGuard {
public:
    explicit LoopGuard(const char* _Message) : m_Message(_Message) {}
    bool Step()
    {
        if (++m_Steps <= c_MaxLoopSteps) {
            return true;
        }
        Log::Warning(m_Message);
        return false;
    }

private:
    const char* m_Message;
    int m_Steps = 0;
};

// Visits the ring from _First along next until _Visit returns true (that vertex is returned)
// or the walk is back at _First (null). A walk stopped by its guard returns where it stopped.
template <class Visit>
ClipVertex* WalkRing(ClipVertex* _First, const char* _GuardMessage, Visit&& _Visit)
{
    LoopGuard guard(_GuardMessage);
    ClipVertex* vertex = _First;
    do {
        if (_Visit(*vertex) || !guard.Step()) {
            return vertex;
        }
        vertex = vertex->next;
    } while (vertex != _First);
    return nullptr;
}

// One vertex per input point, linked into a ring. The caller has reserved room for every vertex
// of the call, so the vertices never move.
Ring InitDataStructure(const Polygon& _PolyVector, Workspace& _Work)
{
    const int32_t count = Count(_PolyVector);
    for (const Vector2& point : _PolyVector) {
        _Work.vertices.emplace_back(point);
    }
    const Ring ring{_Work.vertices.data() + (_Work.vertices.size() - _PolyVector.size())};
    for (int32_t i = 0; i < count; ++i) {
        ring.first[i].next = &ring.first[MathUtility::ClampListIndex(i + 1, count)];
        ring.first[i].prev = &ring.first[MathUtility::ClampListIndex(i - 1, count)];
    }
    return ring;
}

// Links a crossing into the edge _A-_B that starts at the input vertex _CurrentVertex, after the
// crossings already there whose alpha is not greater.
ClipVertex* InsertIntersectionVertex(Vector2 _A, Vector2 _B, Vector2 _IntersectionPoint, ClipVertex* _CurrentVertex,
                                     Workspace& _Work)
{
    // Squared lengths: the same order along the edge as lengths, without a root.
    const float alpha = SqrMagnitude(_A - _IntersectionPoint) / SqrMagnitude(_A - _B);
    ClipVertex& vertex = _Work.vertices.emplace_back(_IntersectionPoint);
    vertex.isIntersection = true;
    vertex.alpha = alpha;

    LoopGuard guard("Stuck in loop in insert intersection vertices");
    ClipVertex* at = _CurrentVertex;
    while (at->next->isIntersection && !(at->next->alpha > alpha) && guard.Step()) {
        at = at->next;
    }
    vertex.prev = at;
    vertex.next = at->next;
    at->next->prev = &vertex;
    at->next = &vertex;
    return &vertex;
}

void MarkEntryExit(Ring _Poly, const Polygon& _ClipPolyVector)
{
    bool inside = Intersections::IsPointInPolygon(_ClipPolyVector, _Poly.first->coordinate);
    WalkRing(_Poly.first, "Endless loop in mark entry exit", [&inside](ClipVertex& _Vertex) {
        if (_Vertex.isIntersection) {
            _Vertex.isEntry = !inside;
            inside = !inside;
        }
        return false;
    });
}

void ResetVertices(Ring _Poly)
{
    WalkRing(_Poly.first, "Endless loop in reset vertices", [](ClipVertex& _Vertex) {
        _Vertex.nextPoly = nullptr;
        _Vertex.isTakenByFinalPolygon = false;
        if (_Vertex.isIntersection) {
            _Vertex.neighbor->isTakenByFinalPolygon = false;
        }
        return false;
    });
}

// FindFirstEntryVertex for one trace: the first crossing along next from the ring's first vertex
// that is an entry and not taken, or null once the walk is back at the first vertex. Within a
// trace marks are only ever set, never cleared, so every vertex a search has passed stays passed:
// each search goes on where the previous one stopped, which finds the same vertices (and stops at
// the same step count) as walking from the first vertex every time.
class EntrySearch {
public:
    explicit EntrySearch(Ring _Poly) : m_First(_Poly.first), m_At(_Poly.first) {}

    ClipVertex* FindFirstEntryVertex()
    {
        if (m_BackAtFirst) {
            return nullptr;
        }
        do {
            if (m_At->isIntersection && m_At->isEntry && !m_At->isTakenByFinalPolygon) {
                return m_At;
            }
            if (++m_Steps > c_MaxLoopSteps) {
                Log::Warning("Endless loop in find first entry vertex");
                return m_At;
            }
            m_At = m_At->next;
        } while (m_At != m_First);
        m_BackAtFirst = true;
        return nullptr;
    }

private:
    ClipVertex* m_First;
    ClipVertex* m_At;
    int m_Steps = 0;
    bool m_BackAtFirst = false;
};

void Take(ClipVertex& _Vertex)
{
    _Vertex.isTakenByFinalPolygon = true;
    if (_Vertex.neighbor != nullptr) {
        _Vertex.neighbor->isTakenByFinalPolygon = true;
    }
}

// Traces every piece of one ring into _Traced, one flat list; the last vertex of a piece that
// another follows points to the next piece's first by nextPoly.
void GetClippedPolygon(Ring _Poly, bool _GetIntersectionPolygon, std::vector<ClipVertex*>& _Traced)
{
    _Traced.clear();
    ResetVertices(_Poly);
    EntrySearch entries(_Poly);
    ClipVertex* first = entries.FindFirstEntryVertex();
    if (first == nullptr) {
        // Only degenerate crossings (an odd number on this ring) get here: no piece to trace.
        return;
    }
    _Traced.push_back(first);
    Take(*first);
    bool forward = _GetIntersectionPolygon;
    ClipVertex* current = forward ? first->next : first->prev;

    LoopGuard guard("Endless loop when creating clipped polygon");
    while (guard.Step()) {
        if (current == first || (current->neighbor != nullptr && current->neighbor == first)) {
            ClipVertex* nextFirst = entries.FindFirstEntryVertex();
            if (nextFirst == nullptr) {
                return;
            }
            _Traced.back()->nextPoly = nextFirst;
            _Traced.push_back(nextFirst);
            Take(*nextFirst);
            first = nextFirst;
            forward = _GetIntersectionPolygon;
            current = forward ? first->next : first->prev;
        }
        if (current->isIntersection) {
            // The crossing reached is not added; its twin in the other ring is, and the walk goes
            // on from there.
            Take(*current);
            current = current->neighbor;
            _Traced.push_back(current);
            forward = _GetIntersectionPolygon ? current->isEntry : !forward;
        } else {
            _Traced.push_back(current);
        }
        current = forward ? current->next : current->prev;
    }
}

// Splits the traced list into point lists at every nextPoly, reversing each when asked.
void AddPolygonToList(const std::vector<ClipVertex*>& _VerticesToAdd, std::vector<Polygon>& _FinalPoly, bool _ShouldReverse)
{
    if (_VerticesToAdd.empty()) {
        return;
    }
    _FinalPoly.reserve(_FinalPoly.size() + 1 +
                       static_cast<size_t>(std::count_if(_VerticesToAdd.begin(), _VerticesToAdd.end(),
                                                         [](const ClipVertex* _Vertex) { return _Vertex->nextPoly != nullptr; })));
    const auto startPiece = [&](size_t _From) {
        size_t length = 0;
        while (_From + length < _VerticesToAdd.size() && _VerticesToAdd[_From + length]->nextPoly == nullptr) {
            ++length;
        }
        _FinalPoly.emplace_back().reserve(length + 1);
    };
    startPiece(0);
    for (size_t i = 0; i < _VerticesToAdd.size(); ++i) {
        _FinalPoly.back().push_back(_VerticesToAdd[i]->coordinate);
        if (_VerticesToAdd[i]->nextPoly != nullptr) {
            if (_ShouldReverse) {
                std::reverse(_FinalPoly.back().begin(), _FinalPoly.back().end());
            }
            startPiece(i + 1);
        }
    }
    if (_ShouldReverse) {
        std::reverse(_FinalPoly.back().begin(), _FinalPoly.back().end());
    }
}

void AddClippedPolygon(Ring _Poly, bool _GetIntersectionPolygon, bool _ShouldReverse, Workspace& _Work,
                       std::vector<Polygon>& _FinalPoly)
{
    GetClippedPolygon(_Poly, _GetIntersectionPolygon, _Work.traced);
    AddPolygonToList(_Work.traced, _FinalPoly, _ShouldReverse);
    // ResetVertices clears the piece marks of its own ring only, but a piece may end on a vertex
    // of the other ring. Left there, such a mark would split a piece of a later trace of the same
    // call at a random place (the overlap's marks cut up the differences of a union).
    for (ClipVertex* vertex : _Work.traced) {
        vertex->nextPoly = nullptr;
    }
}

// Meant for outlines that do not cross, where one point inside means all are.
bool IsPolygonInsidePolygon(const Polygon& _PolyOne, const Polygon& _PolyTwo)
{
    return std::any_of(_PolyOne.begin(), _PolyOne.end(),
                       [&_PolyTwo](const Vector2& _Point) { return Intersections::IsPointInPolygon(_PolyTwo, _Point); });
}

} // namespace

std::vector<Polygon> GreinerHormannAlgorithm::ClipPolygons(const Polygon& _PolyVector, const Polygon& _ClipPolyVector,
                                                           BooleanOperation _BooleanOperation)
{
    std::vector<Polygon> result;
    Workspace& work = GetWorkspace();
    EdgeCrossings::Find(_PolyVector, _ClipPolyVector, work.crossings);

    if (work.crossings.empty()) {
        if (IsPolygonInsidePolygon(_PolyVector, _ClipPolyVector)) {
            Log::Debug("Poly is inside clip poly");
        } else if (IsPolygonInsidePolygon(_ClipPolyVector, _PolyVector)) {
            Log::Debug("Clip poly is inside poly");
        } else {
            Log::Debug("Polygons are not intersecting");
        }
        return result;
    }

    work.vertices.clear();
    work.vertices.reserve(_PolyVector.size() + _ClipPolyVector.size() + 2 * work.crossings.size());
    const Ring poly = InitDataStructure(_PolyVector, work);
    const Ring clipPoly = InitDataStructure(_ClipPolyVector, work);
    for (const EdgeCrossing& crossing : work.crossings) {
        ClipVertex* polyCrossing = InsertIntersectionVertex(_PolyVector[static_cast<size_t>(crossing.polyEdge)],
                                                            EdgeCrossings::EdgeEnd(_PolyVector, crossing.polyEdge), crossing.point,
                                                            &poly.first[crossing.polyEdge], work);
        ClipVertex* clipCrossing = InsertIntersectionVertex(_ClipPolyVector[static_cast<size_t>(crossing.clipEdge)],
                                                            EdgeCrossings::EdgeEnd(_ClipPolyVector, crossing.clipEdge), crossing.point,
                                                            &clipPoly.first[crossing.clipEdge], work);
        polyCrossing->neighbor = clipCrossing;
        clipCrossing->neighbor = polyCrossing;
    }

    MarkEntryExit(poly, _ClipPolyVector);
    MarkEntryExit(clipPoly, _PolyVector);
    switch (_BooleanOperation) {
    case BooleanOperation::Intersection:
        AddClippedPolygon(poly, true, false, work, result);
        break;
    case BooleanOperation::Difference:
        AddClippedPolygon(poly, false, true, work, result);
        break;
    case BooleanOperation::ExclusiveOr:
        AddClippedPolygon(poly, false, true, work, result);
        AddClippedPolygon(clipPoly, false, true, work, result);
        break;
    case BooleanOperation::Union:
        AddClippedPolygon(poly, true, false, work, result);
        AddClippedPolygon(poly, false, true, work, result);
        AddClippedPolygon(clipPoly, false, true, work, result);
        break;
    }
    return result;
}

} // namespace GreinerHormann
