#include "platform/geometry/EarClipper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace EarClipper {

namespace {

// Rings longer than this look reflex corners up in a grid.
constexpr size_t c_HashThreshold = 80;

// One corner of the ring being clipped. Bridges and splits copy corners, so several nodes may
// share one point (and its index).
struct Node {
    Node(int32_t _Index, double _X, double _Y) : x(_X), y(_Y), index(_Index) {}

    double x, y;
    Node* prev = nullptr;
    Node* next = nullptr;
    // The list of convex corners the ear walk goes round.
    Node* prevC = nullptr;
    Node* nextC = nullptr;
    // Reflex corners are filed in the cells of a grid, to find those inside an ear quickly.
    Node* prevInCell = nullptr;
    Node* nextInCell = nullptr;
    int32_t index;
    int32_t cell = -1;
    // Whether the corner turns left (a convex corner of a counter-clockwise ring), worked out
    // when first needed after its neighbours last changed: the walk round the ring meets the
    // same reflex corners again and again.
    enum class Turn : uint8_t { UNKNOWN, LEFT, NOT_LEFT };
    Turn turn = Turn::UNKNOWN;
    bool inList = false;
    bool indexed = false;
    // An end of a bridge or split: the ring passes this place again, so a corner here that lies
    // in line between its neighbours stays (an edge through it would run into that other pass).
    // Only a spike, where the ring turns straight back, goes.
    bool pinned = false;
};

// Positive when _P, _Q, _R turn counter-clockwise.
double Cross(const Node* _P, const Node* _Q, const Node* _R) { return (_Q->x - _P->x) * (_R->y - _P->y) - (_Q->y - _P->y) * (_R->x - _P->x); }

bool SamePlace(const Node* _A, const Node* _B) { return _A->x == _B->x && _A->y == _B->y; }

// Cross(prev, corner, next) > 0, remembered on the corner.
bool TurnsLeft(Node* _Corner)
{
    if (_Corner->turn == Node::Turn::UNKNOWN) {
        _Corner->turn = Cross(_Corner->prev, _Corner, _Corner->next) > 0.0 ? Node::Turn::LEFT : Node::Turn::NOT_LEFT;
    }
    return _Corner->turn == Node::Turn::LEFT;
}

// A corner in line with its neighbours where the ring goes straight back.
bool TurnsBack(const Node* _P) { return (_P->x - _P->prev->x) * (_P->next->x - _P->x) + (_P->y - _P->prev->y) * (_P->next->y - _P->y) <= 0.0; }

// A corner's turn changes only with its neighbours.
void Forget(Node* _Corner) { _Corner->turn = Node::Turn::UNKNOWN; }

// _P in the counter-clockwise triangle _A, _B, _C, its sides included.
bool InTriangle(double _Ax, double _Ay, double _Bx, double _By, double _Cx, double _Cy, double _Px, double _Py)
{
    return (_Cx - _Px) * (_Ay - _Py) >= (_Ax - _Px) * (_Cy - _Py) && (_Ax - _Px) * (_By - _Py) >= (_Bx - _Px) * (_Ay - _Py) &&
           (_Bx - _Px) * (_Cy - _Py) >= (_Cx - _Px) * (_By - _Py);
}

int Sign(double _V) { return (_V > 0.0) - (_V < 0.0); }

// _Q on segment _P-_R, given that the three are collinear.
bool OnSegment(const Node* _P, const Node* _Q, const Node* _R)
{
    return _Q->x <= std::max(_P->x, _R->x) && _Q->x >= std::min(_P->x, _R->x) && _Q->y <= std::max(_P->y, _R->y) && _Q->y >= std::min(_P->y, _R->y);
}

// Segments _P1-_Q1 and _P2-_Q2 cross or touch.
bool Intersects(const Node* _P1, const Node* _Q1, const Node* _P2, const Node* _Q2)
{
    const int o1 = Sign(Cross(_P1, _Q1, _P2));
    const int o2 = Sign(Cross(_P1, _Q1, _Q2));
    const int o3 = Sign(Cross(_P2, _Q2, _P1));
    const int o4 = Sign(Cross(_P2, _Q2, _Q1));
    if (o1 != o2 && o3 != o4) return true;
    if (o1 == 0 && OnSegment(_P1, _P2, _Q1)) return true;
    if (o2 == 0 && OnSegment(_P1, _Q2, _Q1)) return true;
    if (o3 == 0 && OnSegment(_P2, _P1, _Q2)) return true;
    if (o4 == 0 && OnSegment(_P2, _Q1, _Q2)) return true;
    return false;
}

// The points [begin, end) of one ring.
struct Range {
    int32_t begin, end;
};

// Kept from call to call so that clipping allocates nothing once warmed up.
struct Storage {
    std::vector<Node> nodes;
    std::vector<Node*> sorted;
    std::vector<Node*> cells;
    std::vector<Range> rings;
    std::vector<Range> holes;
    std::vector<int32_t> parents;
    std::vector<int32_t> order;
    std::vector<double> areas;
};

class Clipper {
public:
    Clipper(const std::vector<Point>& _Points, std::vector<int>& _Triangles, Storage& _Storage)
        : m_Points(_Points), m_Triangles(_Triangles), m_Nodes(_Storage.nodes), m_Sorted(_Storage.sorted), m_Cells(_Storage.cells)
    {
    }

    // One outline and the holes inside it. With _CheckHoles, false and nothing done when a hole
    // turns out not to lie inside the outline (or lies inside another hole), or lies too close to
    // tell.
    bool Run(Range _Outline, const std::vector<Range>& _Holes, bool _CheckHoles)
    {
        m_CheckHoles = _CheckHoles;
        size_t count = static_cast<size_t>(_Outline.end - _Outline.begin);
        for (const Range& hole : _Holes) count += static_cast<size_t>(hole.end - hole.begin);
        // Every bridge and every split adds two nodes, a touch inside an edge one more.
        m_Nodes.clear();
        m_Nodes.reserve(4 * count + 3 * _Holes.size() + 16);

        Node* outer = LinkRing(_Outline.begin, _Outline.end, true);
        if (!outer || outer->next == outer->prev) {
            // An outline round nothing: the other rings may still be pieces of their own.
            return !_CheckHoles || _Holes.empty();
        }
        if (!_Holes.empty()) {
            m_HoleOutside = false;
            outer = EliminateHoles(_Holes, outer);
            if (m_HoleOutside) return false;
        }
        m_Hashed = count > c_HashThreshold;
        if (m_Hashed) {
            // Square cells over the box round the outline, about one for every two points: the
            // corners lie along the outlines, so the cells they fall in hold a few each.
            double minX = outer->x, minY = outer->y, maxX = minX, maxY = minY;
            for (int32_t i = _Outline.begin; i < _Outline.end; ++i) {
                const Point& p = m_Points[static_cast<size_t>(i)];
                minX = std::min(minX, p.x);
                minY = std::min(minY, p.y);
                maxX = std::max(maxX, p.x);
                maxY = std::max(maxY, p.y);
            }
            const double width = std::max(maxX - minX, 1e-300);
            const double height = std::max(maxY - minY, 1e-300);
            const double cellSize = std::sqrt(width * height / (0.5 * static_cast<double>(count)));
            m_Columns = static_cast<int32_t>(std::clamp(std::ceil(width / cellSize), 1.0, 1024.0));
            m_Rows = static_cast<int32_t>(std::clamp(std::ceil(height / cellSize), 1.0, 1024.0));
            m_MinX = minX;
            m_MinY = minY;
            m_CellsPerUnit = std::min(static_cast<double>(m_Columns) / width, static_cast<double>(m_Rows) / height);
        }
        ClipEars(outer, 0);
        return true;
    }

private:
    Node* NewNode(int32_t _Index, double _X, double _Y)
    {
        if (m_Nodes.size() == m_Nodes.capacity()) {
            return nullptr;  // never reached: the room reserved covers every bridge and split
        }
        m_Nodes.emplace_back(_Index, _X, _Y);
        return &m_Nodes.back();
    }

    void RemoveNode(Node* _P)
    {
        _P->next->prev = _P->prev;
        _P->prev->next = _P->next;
        Forget(_P->prev);
        Forget(_P->next);
        if (_P->indexed) Unfile(_P);
    }

    // The ring of points [_Begin, _End), turned counter-clockwise or clockwise; null when it has
    // nothing left once repeated and collinear points are dropped.
    Node* LinkRing(int32_t _Begin, int32_t _End, bool _CounterClockwise)
    {
        if (_End - _Begin < 3) {
            return nullptr;
        }
        double twiceArea = 0.0;
        for (int32_t i = _Begin, j = _End - 1; i < _End; j = i++) {
            const Point& a = m_Points[static_cast<size_t>(j)];
            const Point& b = m_Points[static_cast<size_t>(i)];
            twiceArea += a.x * b.y - b.x * a.y;
        }
        // The nodes of one ring lie next to each other in m_Nodes.
        const int32_t count = _End - _Begin;
        if (m_Nodes.size() + static_cast<size_t>(count) > m_Nodes.capacity()) {
            return nullptr;  // never reached: the room reserved covers every ring
        }
        const bool forward = _CounterClockwise == (twiceArea > 0.0);
        const size_t first = m_Nodes.size();
        for (int32_t k = 0; k < count; ++k) {
            const int32_t index = forward ? _Begin + k : _End - 1 - k;
            m_Nodes.emplace_back(index, m_Points[static_cast<size_t>(index)].x, m_Points[static_cast<size_t>(index)].y);
        }
        Node* ring = &m_Nodes[first];
        for (int32_t k = 0; k < count; ++k) {
            ring[k].prev = &ring[k == 0 ? count - 1 : k - 1];
            ring[k].next = &ring[k == count - 1 ? 0 : k + 1];
        }
        Node* last = &ring[count - 1];
        if (SamePlace(last, last->next)) {
            RemoveNode(last);
            last = last->next;
        }
        last = FilterPoints(last, nullptr);
        return last && last->next != last->prev ? last : nullptr;
    }

    // Drops repeated corners and corners in line with their neighbours, from _Start round to _End.
    Node* FilterPoints(Node* _Start, Node* _End)
    {
        if (!_Start) return _Start;
        if (!_End) _End = _Start;
        Node* p = _Start;
        bool again;
        do {
            again = false;
            if (SamePlace(p, p->next) || (Cross(p->prev, p, p->next) == 0.0 && (!p->pinned || TurnsBack(p)))) {
                RemoveNode(p);
                p = _End = p->prev;
                if (p == p->next) break;
                again = true;
            } else {
                p = p->next;
            }
        } while (again || p != _End);
        return _End;
    }

    // Cuts ears off the ring at _Ear. Pass 0 is plain clipping; when it gets stuck, pass 1 drops
    // points and tries again, pass 2 cuts off the small crossings of an outline that crosses
    // itself, and pass 3 splits the ring in two along a diagonal and starts over on each half.
    //
    // The walk goes round the ring's convex corners only (a list of them in ring order, kept up
    // as ears go), trying each as an ear; after an ear it goes on past the next corner, which
    // leaves fewer slivers.
    void ClipEars(Node* _Start, int _Pass)
    {
        if (!_Start) return;
        if (m_Hashed) FileReflexCorners(_Start);
        Node* ear = ListConvexCorners(_Start);
        Node* ring = _Start;
        Node* stop = ear;
        while (ear && ring->prev != ring->next) {
            Node* prev = ear->prev;
            Node* next = ear->next;
            if (m_Hashed ? IsEarHashed(ear) : IsEar(ear)) {
                // An ear turns left: no need to look again.
                m_Triangles.insert(m_Triangles.end(), {prev->index, ear->index, next->index});
                // Only the two neighbours turn differently now. The list keeps ring order: a
                // neighbour turned convex goes in between the corners listed round it.
                Node* following = ear->nextC != ear ? ear->nextC : nullptr;
                Node* before = ear->prevC != ear ? ear->prevC : nullptr;
                RemoveNode(ear);
                Unlist(ear);
                if (prev->inList && !TurnsLeft(prev)) {
                    if (following == prev) following = prev->nextC != prev ? prev->nextC : nullptr;
                    before = prev->prevC != prev ? prev->prevC : nullptr;
                    Unlist(prev);
                } else if (!prev->inList && TurnsLeft(prev)) {
                    ListAfter(before, prev);
                }
                Node* listedBefore = prev->inList ? prev : before;
                if (next->inList && !TurnsLeft(next)) {
                    if (following == next) following = next->nextC != next ? next->nextC : nullptr;
                    Unlist(next);
                } else if (!next->inList && TurnsLeft(next)) {
                    ListAfter(listedBefore ? listedBefore : (following ? following->prevC : nullptr), next);
                    if (!following) following = next;
                }
                ring = prev;
                if (m_Hashed) {
                    NoteTurn(prev);
                    NoteTurn(next);
                }
                // Past the next corner: the first convex corner after it.
                ear = next->inList ? next->nextC : following;
                if (ear && !ear->inList) ear = nullptr;
                stop = ear;
                continue;
            }
            ear = ear->nextC;
            if (ear == stop) {
                break;
            }
        }
        if (ring->prev == ring->next) {
            return;
        }
        // Stuck: no corner of what is left is an ear.
        if (_Pass == 0) {
            ClipEars(FilterPoints(ring, nullptr), 1);
        } else if (_Pass == 1) {
            ClipEars(CureLocalIntersections(FilterPoints(ring, nullptr)), 2);
        } else if (_Pass == 2) {
            SplitAndClip(ring);
        }
    }

    // Links the convex corners of the ring at _Start into a list in ring order and returns the
    // first at or after _Start (null when there is none).
    static Node* ListConvexCorners(Node* _Start)
    {
        Node* first = nullptr;
        Node* last = nullptr;
        Node* p = _Start;
        do {
            p->inList = false;
            if (TurnsLeft(p)) {
                if (!first) {
                    first = p;
                    p->prevC = p->nextC = p;
                } else {
                    p->prevC = last;
                    p->nextC = first;
                    last->nextC = p;
                    first->prevC = p;
                }
                p->inList = true;
                last = p;
            }
            p = p->next;
        } while (p != _Start);
        return first;
    }

    // Puts _Node into the list after _After (or starts the list with it).
    static void ListAfter(Node* _After, Node* _Node)
    {
        if (!_After) {
            _Node->prevC = _Node->nextC = _Node;
        } else {
            _Node->prevC = _After;
            _Node->nextC = _After->nextC;
            _After->nextC->prevC = _Node;
            _After->nextC = _Node;
        }
        _Node->inList = true;
    }

    static void Unlist(Node* _Node)
    {
        _Node->prevC->nextC = _Node->nextC;
        _Node->nextC->prevC = _Node->prevC;
        _Node->inList = false;
    }

    void Emit(const Node* _A, const Node* _B, const Node* _C)
    {
        // Corners that met in line (touching holes, spikes) make no triangle.
        if (Cross(_A, _B, _C) <= 0.0) return;
        m_Triangles.push_back(_A->index);
        m_Triangles.push_back(_B->index);
        m_Triangles.push_back(_C->index);
    }

    // A convex corner whose triangle holds no reflex corner of the ring. A corner at the first
    // point of the triangle does not count: it is that point again, met through a bridge.
    static bool Blocks(const Node* _A, const Node* _B, const Node* _C, Node* _P)
    {
        return _P != _A && _P != _C && !SamePlace(_P, _A) && InTriangle(_A->x, _A->y, _B->x, _B->y, _C->x, _C->y, _P->x, _P->y) &&
               !TurnsLeft(_P);
    }

    static bool IsEar(Node* _Ear)
    {
        if (!TurnsLeft(_Ear)) return false;
        const Node* a = _Ear->prev;
        const Node* c = _Ear->next;
        const double x0 = std::min({a->x, _Ear->x, c->x}), y0 = std::min({a->y, _Ear->y, c->y});
        const double x1 = std::max({a->x, _Ear->x, c->x}), y1 = std::max({a->y, _Ear->y, c->y});
        for (Node* p = c->next; p != a; p = p->next) {
            if (p->x >= x0 && p->x <= x1 && p->y >= y0 && p->y <= y1 && Blocks(a, _Ear, c, p)) return false;
        }
        return true;
    }

    // The same test, looking only at the reflex corners filed in the cells the triangle's box
    // covers.
    bool IsEarHashed(Node* _Ear) const
    {
        if (!TurnsLeft(_Ear)) return false;
        const Node* a = _Ear->prev;
        const Node* c = _Ear->next;
        const double x0 = std::min({a->x, _Ear->x, c->x}), y0 = std::min({a->y, _Ear->y, c->y});
        const double x1 = std::max({a->x, _Ear->x, c->x}), y1 = std::max({a->y, _Ear->y, c->y});
        const int32_t column0 = Column(x0), column1 = Column(x1);
        const int32_t row0 = Row(y0), row1 = Row(y1);
        for (int32_t row = row0; row <= row1; ++row) {
            for (int32_t column = column0; column <= column1; ++column) {
                for (Node* p = m_Cells[static_cast<size_t>(row * m_Columns + column)]; p; p = p->nextInCell) {
                    if (p->x >= x0 && p->x <= x1 && p->y >= y0 && p->y <= y1 && Blocks(a, _Ear, c, p)) return false;
                }
            }
        }
        return true;
    }

    int32_t Column(double _X) const { return static_cast<int32_t>(std::clamp((_X - m_MinX) * m_CellsPerUnit, 0.0, static_cast<double>(m_Columns - 1))); }
    int32_t Row(double _Y) const { return static_cast<int32_t>(std::clamp((_Y - m_MinY) * m_CellsPerUnit, 0.0, static_cast<double>(m_Rows - 1))); }

    // Files the ring's reflex corners in the grid: only a reflex corner can spoil an ear.
    void FileReflexCorners(Node* _Start)
    {
        m_Cells.assign(static_cast<size_t>(m_Columns) * static_cast<size_t>(m_Rows), nullptr);
        Node* p = _Start;
        do {
            p->indexed = false;
            if (!TurnsLeft(p)) File(p);
            p = p->next;
        } while (p != _Start);
    }

    void File(Node* _Node)
    {
        _Node->indexed = true;
        _Node->cell = Row(_Node->y) * m_Columns + Column(_Node->x);
        Node*& head = m_Cells[static_cast<size_t>(_Node->cell)];
        _Node->prevInCell = nullptr;
        _Node->nextInCell = head;
        if (head) head->prevInCell = _Node;
        head = _Node;
    }

    void Unfile(Node* _Node)
    {
        if (_Node->prevInCell) _Node->prevInCell->nextInCell = _Node->nextInCell;
        else m_Cells[static_cast<size_t>(_Node->cell)] = _Node->nextInCell;
        if (_Node->nextInCell) _Node->nextInCell->prevInCell = _Node->prevInCell;
        _Node->indexed = false;
    }

    // A corner whose neighbours changed may have turned reflex: it is filed too. (One that
    // turned convex stays filed; the test skips it.)
    void NoteTurn(Node* _Corner)
    {
        if (!_Corner->indexed && !TurnsLeft(_Corner)) File(_Corner);
    }

    // Where the ring crosses itself in a small loop (a, p, p.next, b with a-p crossing
    // p.next-b), cuts the triangle a, p, b off and goes on from b.
    Node* CureLocalIntersections(Node* _Start)
    {
        if (!_Start) return _Start;
        Node* p = _Start;
        do {
            Node* a = p->prev;
            Node* b = p->next->next;
            if (!SamePlace(a, b) && Intersects(a, p, p->next, b) && LocallyInside(a, b) && LocallyInside(b, a)) {
                Emit(a, p, b);
                RemoveNode(p);
                RemoveNode(p->next);
                p = _Start = b;
            }
            p = p->next;
        } while (p != _Start && p->next != p->prev);
        return FilterPoints(p, nullptr);
    }

    // Looks for a diagonal that splits the ring in two and clips each half.
    void SplitAndClip(Node* _Start)
    {
        Node* a = _Start;
        do {
            for (Node* b = a->next->next; b != a->prev; b = b->next) {
                if (a->index != b->index && IsValidDiagonal(a, b)) {
                    Node* c = SplitPolygon(a, b);
                    if (!c) return;
                    a = FilterPoints(a, a->next);
                    c = FilterPoints(c, c->next);
                    ClipEars(a, 0);
                    ClipEars(c, 0);
                    return;
                }
            }
            a = a->next;
        } while (a != _Start);
    }

    // Joins every hole to the ring, leftmost holes first.
    Node* EliminateHoles(const std::vector<Range>& _Holes, Node* _Outer)
    {
        std::vector<Node*>& queue = m_Sorted;
        queue.clear();
        for (const Range& range : _Holes) {
            Node* hole = LinkRing(range.begin, range.end, false);
            if (hole) queue.push_back(Leftmost(hole));
        }
        // Holes whose leftmost corners meet go in the order of the input, whichever way the
        // standard library's sort leaves ties.
        std::sort(queue.begin(), queue.end(), [](const Node* _A, const Node* _B) {
            if (_A->x != _B->x) return _A->x < _B->x;
            return _A->y != _B->y ? _A->y < _B->y : _A->index < _B->index;
        });
        for (Node* hole : queue) {
            _Outer = EliminateHole(hole, _Outer);
            if (m_HoleOutside) break;
        }
        return _Outer;
    }

    // _P strictly between _A and _B, given that the three are in line.
    static bool InsideEdge(const Node* _A, const Node* _B, const Node* _P)
    {
        return (_P->x - _A->x) * (_B->x - _A->x) + (_P->y - _A->y) * (_B->y - _A->y) > 0.0 &&
               (_P->x - _B->x) * (_A->x - _B->x) + (_P->y - _B->y) * (_A->y - _B->y) > 0.0;
    }

    // Puts _Node into the ring after _After.
    static void Link(Node* _After, Node* _Node)
    {
        _Node->prev = _After;
        _Node->next = _After->next;
        _After->next->prev = _Node;
        _After->next = _Node;
        Forget(_After);
        Forget(_Node);
        Forget(_Node->next);
    }

    // Joins the hole into the ring by a bridge from the ring's corner _Outer to the hole's corner
    // _Hole (of no length where the two are one place).
    Node* JoinAt(Node* _Outer, Node* _Hole)
    {
        Node* reverse = SplitPolygon(_Outer, _Hole);
        if (!reverse) return _Outer;

        FilterPoints(reverse, reverse->next);
        return FilterPoints(_Outer, _Outer->next);
    }

    static Node* Leftmost(Node* _Start)
    {
        Node* p = _Start;
        Node* leftmost = _Start;
        do {
            if (p->x < leftmost->x || (p->x == leftmost->x && p->y < leftmost->y)) leftmost = p;
            p = p->next;
        } while (p != _Start);
        return leftmost;
    }

    // Joins the hole whose leftmost corner is _Hole into the ring.
    Node* EliminateHole(Node* _Hole, Node* _Outer)
    {
        Node* corner = _Hole;
        Node* bridge = FindHoleBridge(_Hole, _Outer, corner);
        return bridge ? JoinAt(bridge, corner) : _Outer;
    }

    // The corner of the ring to join the hole to, and in _Corner the hole's corner to join.
    //
    // A hole that touches the ring (the outline, or holes joined before) is joined where it
    // touches: a bridge from elsewhere would leave the touching point as a second pinch in the
    // ring, which ear tests do not always see through. A touch inside an edge first becomes a
    // corner of that edge.
    //
    // Otherwise the hole's leftmost corner _Hole is joined: along a ray to the left, the nearest
    // corner on the ray or edge crossed, and of the corners in the triangle between the hole, the
    // crossing and that edge's left end, the one nearest the ray's direction.
    Node* FindHoleBridge(Node* _Hole, Node* _Outer, Node*& _Corner)
    {
        double x0 = _Hole->x, y0 = _Hole->y, x1 = x0, y1 = y0;
        Node* h = _Hole;
        do {
            x0 = std::min(x0, h->x);
            y0 = std::min(y0, h->y);
            x1 = std::max(x1, h->x);
            y1 = std::max(y1, h->y);
            h = h->next;
        } while (h != _Hole);
        // Of the ring's passes through one place, the one whose corner holds the hole.
        const auto holds = [](const Node* _O, const Node* _H) { return LocallyInside(_O, _H->next) && LocallyInside(_O, _H->prev); };

        Node* p = _Outer;
        const double hx = _Hole->x;
        const double hy = _Hole->y;
        double qx = -std::numeric_limits<double>::infinity();
        // The nearest crossing of an edge running up: nearer than any running down, the hole's
        // corner is outside the ring.
        double upX = -std::numeric_limits<double>::infinity();
        Node* m = nullptr;
        do {
            // Only an edge whose box meets the hole's can touch it.
            Node* n = p->next;
            if (!((p->x < x0 && n->x < x0) || (p->x > x1 && n->x > x1) || (p->y < y0 && n->y < y0) || (p->y > y1 && n->y > y1))) {
                h = _Hole;
                do {
                    if (SamePlace(p, h) && holds(p, h)) {
                        _Corner = h;
                        return p;
                    }
                    if (Cross(p, n, h) == 0.0 && InsideEdge(p, n, h)) {
                        // The hole's corner on the ring's edge.
                        Node* corner = NewNode(h->index, h->x, h->y);
                        if (!corner) return nullptr;
                        Link(p, corner);
                        _Corner = h;
                        return corner;
                    }
                    if (Cross(h, h->next, p) == 0.0 && InsideEdge(h, h->next, p) && LocallyInside(p, h)) {
                        // The ring's corner on the hole's edge.
                        Node* corner = NewNode(p->index, p->x, p->y);
                        if (!corner) return nullptr;
                        Link(h, corner);
                        _Corner = corner;
                        return p;
                    }
                    h = h->next;
                } while (h != _Hole);
            }
            // Most edges lie wholly above or below the ray.
            if (!((p->y > hy && n->y > hy) || (p->y < hy && n->y < hy))) {
                // A corner on the ray: nothing between it and the hole. This also catches an
                // edge along the ray, whose left end becomes the bridge (the part of the edge the
                // bridge runs along folds away as a spike).
                if (p->y == hy && p->x <= hx && p->x > qx) {
                    qx = p->x;
                    m = p;
                }
                // Edges running down (the left side of a counter-clockwise ring) that span the
                // ray; those running up only tell whether the hole is inside.
                if (n->y != p->y) {
                    const double x = p->x + (hy - p->y) * (n->x - p->x) / (n->y - p->y);
                    if (n->y < p->y) {
                        if (x <= hx && x > qx) {
                            qx = x;
                            m = p->x < n->x ? p : n;
                        }
                    } else if (x <= hx) {
                        upX = std::max(upX, x);
                    }
                }
            }
            p = n;
        } while (p != _Outer);
        // Outside, or too close to tell: the rings' nesting is worked out in full instead.
        if (m_CheckHoles && (!m || upX >= qx)) {
            m_HoleOutside = true;
            return nullptr;
        }
        if (!m) return nullptr;
        if (qx == hx) return m;  // the hole touches the edge (and its corner lies on it)

        const Node* stop = m;
        const double mx = m->x;
        const double my = m->y;
        double tanMin = std::numeric_limits<double>::infinity();
        p = m;
        do {
            if (hx >= p->x && p->x >= mx && hx != p->x &&
                InTriangle(hy < my ? hx : qx, hy, mx, my, hy < my ? qx : hx, hy, p->x, p->y)) {
                const double tan = std::abs(hy - p->y) / (hx - p->x);
                if (LocallyInside(p, _Hole) &&
                    (tan < tanMin || (tan == tanMin && (p->x > m->x || (p->x == m->x && SectorContainsSector(m, p)))))) {
                    m = p;
                    tanMin = tan;
                }
            }
            p = p->next;
        } while (p != stop);
        return m;
    }

    // Whether the sector of _M holds the sector of _P (the two at one place).
    static bool SectorContainsSector(const Node* _M, const Node* _P) { return Cross(_M->prev, _M, _P->prev) > 0.0 && Cross(_P->next, _M, _M->next) > 0.0; }

    // The diagonal _A-_B leaves _A into the polygon.
    static bool LocallyInside(const Node* _A, const Node* _B)
    {
        if (Cross(_A->prev, _A, _A->next) > 0.0) {
            return Cross(_A, _A->next, _B) >= 0.0 && Cross(_A, _B, _A->prev) >= 0.0;
        }
        return Cross(_A, _B, _A->prev) > 0.0 || Cross(_A, _A->next, _B) > 0.0;
    }

    // The diagonal's middle lies inside the ring (odd crossings of a ray to the right).
    static bool MiddleInside(const Node* _A, const Node* _B)
    {
        const Node* p = _A;
        bool inside = false;
        const double px = (_A->x + _B->x) / 2.0;
        const double py = (_A->y + _B->y) / 2.0;
        do {
            if (((p->y > py) != (p->next->y > py)) && p->next->y != p->y && (px < (p->next->x - p->x) * (py - p->y) / (p->next->y - p->y) + p->x)) {
                inside = !inside;
            }
            p = p->next;
        } while (p != _A);
        return inside;
    }

    static bool IntersectsPolygon(const Node* _A, const Node* _B)
    {
        const Node* p = _A;
        do {
            if (p->index != _A->index && p->next->index != _A->index && p->index != _B->index && p->next->index != _B->index &&
                Intersects(p, p->next, _A, _B)) {
                return true;
            }
            p = p->next;
        } while (p != _A);
        return false;
    }

    static bool IsValidDiagonal(const Node* _A, const Node* _B)
    {
        if (_A->next->index == _B->index || _A->prev->index == _B->index || IntersectsPolygon(_A, _B)) return false;
        // Visible from both ends, and not making sectors that face away from each other.
        if (LocallyInside(_A, _B) && LocallyInside(_B, _A) && MiddleInside(_A, _B) && (Cross(_A->prev, _A, _B->prev) != 0.0 || Cross(_A, _B->prev, _B) != 0.0)) {
            return true;
        }
        // Two reflex corners at one place.
        return SamePlace(_A, _B) && Cross(_A->prev, _A, _A->next) < 0.0 && Cross(_B->prev, _B, _B->next) < 0.0;
    }

    // Joins _A and _B by two copies of each, splitting one ring in two (or, for a hole, joining
    // two rings into one). Returns the copy of _B.
    Node* SplitPolygon(Node* _A, Node* _B)
    {
        Node* a2 = NewNode(_A->index, _A->x, _A->y);
        Node* b2 = NewNode(_B->index, _B->x, _B->y);
        if (!a2 || !b2) return nullptr;
        Node* an = _A->next;
        Node* bp = _B->prev;
        _A->next = _B;
        _B->prev = _A;
        a2->next = an;
        an->prev = a2;
        b2->next = a2;
        a2->prev = b2;
        bp->next = b2;
        b2->prev = bp;
        for (Node* changed : {_A, _B, a2, b2, an, bp}) Forget(changed);
        for (Node* end : {_A, _B, a2, b2}) end->pinned = true;
        return b2;
    }

    const std::vector<Point>& m_Points;
    std::vector<int>& m_Triangles;
    std::vector<Node>& m_Nodes;
    std::vector<Node*>& m_Sorted;
    std::vector<Node*>& m_Cells;
    bool m_Hashed = false;
    bool m_CheckHoles = false;
    bool m_HoleOutside = false;
    // The grid: its corner, cells per unit, and cells across and up.
    double m_MinX = 0.0, m_MinY = 0.0, m_CellsPerUnit = 0.0;
    int32_t m_Columns = 0, m_Rows = 0;
};

// Odd crossings of a ray to the right.
bool IsInside(const std::vector<Point>& _Points, Range _Ring, Point _P)
{
    bool inside = false;
    for (int32_t i = _Ring.begin, j = _Ring.end - 1; i < _Ring.end; j = i++) {
        const Point& a = _Points[static_cast<size_t>(j)];
        const Point& b = _Points[static_cast<size_t>(i)];
        if ((a.y > _P.y) != (b.y > _P.y) && _P.x < a.x + (_P.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

double Area(const std::vector<Point>& _Points, Range _Ring)
{
    double twice = 0.0;
    for (int32_t i = _Ring.begin, j = _Ring.end - 1; i < _Ring.end; j = i++) {
        twice += _Points[static_cast<size_t>(j)].x * _Points[static_cast<size_t>(i)].y - _Points[static_cast<size_t>(i)].x * _Points[static_cast<size_t>(j)].y;
    }
    return std::abs(twice) * 0.5;
}

// For every ring, the smallest ring round it (-1 for none), so that rings nested an even number
// of times are outlines and the others holes in the ring round them.
void FindParents(const std::vector<Point>& _Points, Storage& _Storage)
{
    const std::vector<Range>& rings = _Storage.rings;
    std::vector<double>& areas = _Storage.areas;
    std::vector<int32_t>& order = _Storage.order;
    std::vector<int32_t>& parents = _Storage.parents;
    areas.clear();
    order.clear();
    for (size_t k = 0; k < rings.size(); ++k) {
        areas.push_back(rings[k].end - rings[k].begin >= 3 ? Area(_Points, rings[k]) : 0.0);
        order.push_back(static_cast<int32_t>(k));
    }
    // Larger rings first: a ring can only lie inside a larger one.
    std::stable_sort(order.begin(), order.end(), [&](int32_t _A, int32_t _B) { return areas[static_cast<size_t>(_A)] > areas[static_cast<size_t>(_B)]; });
    parents.assign(rings.size(), -1);
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t ring = static_cast<size_t>(order[k]);
        if (!(areas[ring] > 0.0)) {
            parents[ring] = -2;  // encloses nothing
            continue;
        }
        // The middle of an edge: a ring may touch the ring round it at a corner, but not along
        // an edge.
        const Range range = rings[ring];
        int32_t edge = range.begin;
        while (edge + 1 < range.end && _Points[static_cast<size_t>(edge)].x == _Points[static_cast<size_t>(edge) + 1].x &&
               _Points[static_cast<size_t>(edge)].y == _Points[static_cast<size_t>(edge) + 1].y) {
            ++edge;
        }
        const Point& a = _Points[static_cast<size_t>(edge)];
        const Point& b = _Points[static_cast<size_t>(edge + 1 < range.end ? edge + 1 : range.begin)];
        const Point probe{(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
        for (size_t before = k; before-- > 0;) {
            const size_t other = static_cast<size_t>(order[before]);
            if (parents[other] != -2 && IsInside(_Points, rings[other], probe)) {
                parents[ring] = static_cast<int32_t>(other);
                break;
            }
        }
    }
}

bool IsOutline(const std::vector<int32_t>& _Parents, int32_t _Ring)
{
    int depth = 0;
    for (int32_t at = _Parents[static_cast<size_t>(_Ring)]; at >= 0; at = _Parents[static_cast<size_t>(at)]) ++depth;
    return depth % 2 == 0;
}

} // namespace

void Triangulate(const std::vector<Point>& _Points, const std::vector<int32_t>& _HoleStarts, std::vector<int>& _Triangles)
{
    thread_local Storage storage;
    Clipper clipper(_Points, _Triangles, storage);
    const int32_t count = static_cast<int32_t>(_Points.size());
    if (_HoleStarts.empty()) {
        clipper.Run({0, count}, {}, false);
        return;
    }
    std::vector<Range>& rings = storage.rings;
    rings.clear();
    rings.push_back({0, _HoleStarts[0]});
    for (size_t k = 0; k < _HoleStarts.size(); ++k) {
        rings.push_back({_HoleStarts[k], k + 1 < _HoleStarts.size() ? _HoleStarts[k + 1] : count});
    }
    // Mostly the first ring is the outline and the others holes inside it; where that turns out
    // not to be so, each ring's place among the others is worked out.
    storage.holes.assign(rings.begin() + 1, rings.end());
    if (clipper.Run(rings[0], storage.holes, true)) {
        return;
    }
    FindParents(_Points, storage);
    for (size_t ring = 0; ring < rings.size(); ++ring) {
        if (storage.parents[ring] == -2 || !IsOutline(storage.parents, static_cast<int32_t>(ring))) continue;
        storage.holes.clear();
        for (size_t hole = 0; hole < rings.size(); ++hole) {
            if (storage.parents[hole] == static_cast<int32_t>(ring)) storage.holes.push_back(rings[hole]);
        }
        clipper.Run(rings[ring], storage.holes, false);
    }
}

} // namespace EarClipper

} // namespace Engine
