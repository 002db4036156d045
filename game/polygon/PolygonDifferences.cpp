#include "game/polygon/PolygonDifferences.h"

#include "game/polygon/EdgeBoxSweep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace GreinerHormann {

namespace {

// Grid coordinates stay within 2^29 in size, so differences within 2^30, every cross or dot
// product of two differences within 2^61 (exact in 64 bits), and comparing two places along an
// edge (products of two such values) within 2^124 (exact in 128 bits).
constexpr int c_GridBits = 29;

using Int = int64_t;
using Wide = __int128;

struct GridPoint {
    Int x, y;
    bool operator==(const GridPoint&) const = default;
};

GridPoint operator-(GridPoint _A, GridPoint _B) { return {_A.x - _B.x, _A.y - _B.y}; }
GridPoint operator-(GridPoint _A) { return {-_A.x, -_A.y}; }
Int Cross(GridPoint _A, GridPoint _B) { return _A.x * _B.y - _A.y * _B.x; }
Int Dot(GridPoint _A, GridPoint _B) { return _A.x * _B.x + _A.y * _B.y; }
// Positive when _A, _B, _C turn counter-clockwise (x right, y up).
Int Orient(GridPoint _A, GridPoint _B, GridPoint _C) { return Cross(_B - _A, _C - _A); }
bool SameDirection(GridPoint _A, GridPoint _B) { return Cross(_A, _B) == 0 && Dot(_A, _B) > 0; }

// _P, on the line through _A and _B, lies strictly between them.
bool StrictlyBetween(GridPoint _P, GridPoint _A, GridPoint _B) { return Dot(_P - _A, _B - _A) > 0 && Dot(_P - _B, _A - _B) > 0; }

// Whether direction _D lies strictly inside the counter-clockwise turn from _From to _To.
bool InCounterClockwiseTurn(GridPoint _From, GridPoint _To, GridPoint _D)
{
    const Int turn = Cross(_From, _To);
    if (turn > 0) {
        return Cross(_From, _D) > 0 && Cross(_D, _To) > 0;
    }
    if (turn < 0) {
        return !(Cross(_To, _D) >= 0 && Cross(_D, _From) >= 0);
    }
    // A straight pass (a meeting point inside an edge): the half-plane to the left of _From.
    return Dot(_From, _To) < 0 && Cross(_From, _D) > 0;
}

// A place strictly inside an edge, as the fraction num / den of the way along it (den > 0).
struct EdgePlace {
    Int num, den;
};

bool IsBefore(EdgePlace _A, EdgePlace _B) { return static_cast<Wide>(_A.num) * _B.den < static_cast<Wide>(_B.num) * _A.den; }

EdgePlace MakePlace(Int _Num, Int _Den) { return _Den < 0 ? EdgePlace{-_Num, -_Den} : EdgePlace{_Num, _Den}; }

struct Point2d {
    double x, y;
};

Point2d ToPoint2d(GridPoint _P) { return {static_cast<double>(_P.x), static_cast<double>(_P.y)}; }

// One outline on the grid, clockwise, without repeated points or collinear runs.
struct Ring {
    std::vector<GridPoint> points;

    int32_t Count() const { return static_cast<int32_t>(points.size()); }
    GridPoint At(int32_t _Index) const
    {
        const int32_t count = Count();
        return points[static_cast<size_t>(_Index < 0 ? _Index + count : (_Index >= count ? _Index - count : _Index))];
    }
    GridPoint EdgeDirection(int32_t _Edge) const { return At(_Edge + 1) - At(_Edge); }
};

// A point where the two outlines meet, with where it lies on each (0: the poly, 1: the clip):
// on a vertex, or inside an edge.
struct Node {
    Point2d point;
    int32_t index[2];
    bool atVertex[2];
};

// A meeting point inside an edge of one ring, to be sorted along the edge.
struct EdgeNode {
    int32_t edge;
    EdgePlace place;
    int32_t node;
};

enum class Side : uint8_t { INSIDE, OUTSIDE, ALONG_SAME, ALONG_OPPOSITE };

// One place along a ring: a vertex (node -1 unless the other outline passes through it) or a
// meeting point inside edge _Edge. The stretch to the next entry runs along that edge.
struct Entry {
    int32_t node;
    int32_t edge;
    Point2d point;
    Side side;  // of the stretch to the next entry, against the other polygon
};

// A stretch of outline that bounds a difference, directed so that the difference lies on its
// right. Points are keyed: a meeting point by its node, any other entry by its own number.
struct Stretch {
    int32_t from, to;
    GridPoint direction;
    Point2d start;
};

struct Workspace {
    Ring rings[2];
    std::vector<Node> nodes;
    std::vector<int32_t> vertexNode[2];
    std::vector<EdgeNode> edgeNodes[2];
    std::vector<Entry> entries[2];
    std::vector<EdgeBox> boxes;
    std::vector<Stretch> stretches;
    std::vector<int32_t> outStart;
    std::vector<int32_t> outList;
    std::vector<uint8_t> used;
    std::vector<Point2d> loop;
};

Workspace& GetWorkspace()
{
    thread_local Workspace workspace;
    return workspace;
}

// Drops repeated points and every point in line with its neighbours (which also takes out
// zero-width spikes), round the closing edge too. Fewer than 3 points left: nothing.
void CleanRing(std::vector<GridPoint>& _Points)
{
    std::vector<GridPoint> clean;
    clean.reserve(_Points.size());
    for (const GridPoint& point : _Points) {
        clean.push_back(point);
        for (;;) {
            const size_t n = clean.size();
            if (n >= 2 && clean[n - 1] == clean[n - 2]) {
                clean.pop_back();
            } else if (n >= 3 && Orient(clean[n - 3], clean[n - 2], clean[n - 1]) == 0) {
                clean.erase(clean.end() - 2);
            } else {
                break;
            }
        }
    }
    for (;;) {
        const size_t n = clean.size();
        if (n < 3) {
            clean.clear();
            break;
        }
        if (clean[n - 1] == clean[0] || Orient(clean[n - 2], clean[n - 1], clean[0]) == 0) {
            clean.pop_back();
        } else if (Orient(clean[n - 1], clean[0], clean[1]) == 0) {
            clean.erase(clean.begin());
        } else {
            break;
        }
    }
    _Points.swap(clean);
}

// Turns a clean ring clockwise: its lowest (then leftmost) vertex is a convex corner.
void MakeClockwise(std::vector<GridPoint>& _Points)
{
    if (_Points.empty()) {
        return;
    }
    size_t lowest = 0;
    for (size_t i = 1; i < _Points.size(); ++i) {
        if (_Points[i].y < _Points[lowest].y || (_Points[i].y == _Points[lowest].y && _Points[i].x < _Points[lowest].x)) {
            lowest = i;
        }
    }
    const size_t n = _Points.size();
    if (Orient(_Points[(lowest + n - 1) % n], _Points[lowest], _Points[(lowest + 1) % n]) > 0) {
        std::reverse(_Points.begin(), _Points.end());
    }
}

// Odd crossings of a horizontal ray to the right; _Point is not on the outline.
bool IsInside(const Ring& _Ring, GridPoint _Point)
{
    bool inside = false;
    for (int32_t i = 0; i < _Ring.Count(); ++i) {
        const GridPoint a = _Ring.At(i);
        const GridPoint b = _Ring.At(i + 1);
        if ((a.y > _Point.y) != (b.y > _Point.y)) {
            const Int turn = Orient(a, b, _Point);
            if (b.y > a.y ? turn > 0 : turn < 0) {
                inside = !inside;
            }
        }
    }
    return inside;
}

class Finder {
public:
    Finder(Workspace& _Work, double _Scale) : m_Work(_Work), m_Scale(_Scale) {}

    void FindNodes()
    {
        m_Work.nodes.clear();
        m_Work.boxes.clear();
        for (int r = 0; r < 2; ++r) {
            const Ring& ring = m_Work.rings[r];
            m_Work.vertexNode[r].assign(static_cast<size_t>(ring.Count()), -1);
            m_Work.edgeNodes[r].clear();
            for (int32_t i = 0; i < ring.Count(); ++i) {
                const GridPoint a = ring.At(i);
                const GridPoint b = ring.At(i + 1);
                m_Work.boxes.push_back({static_cast<double>(std::min(a.x, b.x)), static_cast<double>(std::min(a.y, b.y)),
                                        static_cast<double>(std::max(a.x, b.x)), static_cast<double>(std::max(a.y, b.y))});
            }
        }
        SweepEdgeBoxes(m_Work.boxes, m_Work.rings[0].Count(), [this](int32_t _PolyEdge, int32_t _ClipEdge) { TestPair(_PolyEdge, _ClipEdge); });
    }

    void BuildEntries()
    {
        for (int r = 0; r < 2; ++r) {
            std::vector<EdgeNode>& edgeNodes = m_Work.edgeNodes[r];
            std::sort(edgeNodes.begin(), edgeNodes.end(), [](const EdgeNode& _A, const EdgeNode& _B) {
                return _A.edge != _B.edge ? _A.edge < _B.edge : IsBefore(_A.place, _B.place);
            });
            std::vector<Entry>& entries = m_Work.entries[r];
            entries.clear();
            const Ring& ring = m_Work.rings[r];
            size_t k = 0;
            for (int32_t v = 0; v < ring.Count(); ++v) {
                entries.push_back({m_Work.vertexNode[r][static_cast<size_t>(v)], v, ToPoint2d(ring.At(v)), Side::OUTSIDE});
                for (; k < edgeNodes.size() && edgeNodes[k].edge == v; ++k) {
                    entries.push_back({edgeNodes[k].node, v, m_Work.nodes[static_cast<size_t>(edgeNodes[k].node)].point, Side::OUTSIDE});
                }
            }
        }
    }

    // Each stretch that starts at a meeting point is judged there, from the directions of the
    // four edges; the others lie on the same side as the stretch before them.
    void MarkSides()
    {
        for (int r = 0; r < 2; ++r) {
            std::vector<Entry>& entries = m_Work.entries[r];
            const size_t count = entries.size();
            size_t first = 0;
            while (first < count && entries[first].node < 0) {
                ++first;
            }
            for (size_t step = 0; step < count; ++step) {
                const size_t k = (first + step) % count;
                entries[k].side = entries[k].node >= 0 ? SideAt(r, entries[k]) : entries[(k + count - 1) % count].side;
            }
        }
    }

    // The pieces of ring _From outside ring 1 - _From.
    void TracePieces(int _From, std::vector<DifferencePiece>& _Pieces)
    {
        CollectStretches(_From);
        LinkStretches();
        const std::vector<Stretch>& stretches = m_Work.stretches;
        std::vector<uint8_t>& used = m_Work.used;
        used.assign(stretches.size(), 0);
        for (size_t start = 0; start < stretches.size(); ++start) {
            if (used[start]) {
                continue;
            }
            std::vector<Point2d>& loop = m_Work.loop;
            loop.clear();
            size_t at = start;
            bool closed = false;
            for (;;) {
                used[at] = 1;
                loop.push_back(stretches[at].start);
                const int32_t next = NextStretch(stretches[at]);
                if (next < 0) {
                    break;
                }
                if (static_cast<size_t>(next) == start) {
                    closed = true;
                    break;
                }
                if (used[static_cast<size_t>(next)]) {
                    break;
                }
                at = static_cast<size_t>(next);
            }
            // An unclosed walk only comes from outlines that cross themselves; it is left out.
            if (closed && loop.size() > 2) {
                DifferencePiece& piece = _Pieces.emplace_back();
                piece.area = -SignedArea(loop);
                piece.outline = ToOutline(loop);
            }
        }
    }

    double SignedArea(const std::vector<Point2d>& _Loop) const
    {
        // About the first point, so that pieces far from the origin keep their precision.
        const Point2d origin = _Loop[0];
        double twice = 0.0;
        for (size_t i = 1; i + 1 < _Loop.size(); ++i) {
            twice += (_Loop[i].x - origin.x) * (_Loop[i + 1].y - origin.y) - (_Loop[i + 1].x - origin.x) * (_Loop[i].y - origin.y);
        }
        return twice * 0.5 / (m_Scale * m_Scale);
    }

    std::vector<Vector2> ToOutline(const std::vector<Point2d>& _Loop) const
    {
        std::vector<Vector2> outline;
        outline.reserve(_Loop.size());
        for (const Point2d& p : _Loop) {
            outline.emplace_back(static_cast<float>(p.x / m_Scale), static_cast<float>(p.y / m_Scale));
        }
        return outline;
    }

    std::vector<Point2d> RingLoop(int _Ring) const
    {
        std::vector<Point2d> loop;
        for (const GridPoint& p : m_Work.rings[_Ring].points) {
            loop.push_back(ToPoint2d(p));
        }
        return loop;
    }

private:
    // Meeting points are found where an edge starts, so that each is found once: a vertex on the
    // other outline is found with the edge leaving it; the vertex an edge ends on belongs to the
    // next edge.
    void TestPair(int32_t _PolyEdge, int32_t _ClipEdge)
    {
        const Ring& poly = m_Work.rings[0];
        const Ring& clip = m_Work.rings[1];
        const GridPoint a = poly.At(_PolyEdge);
        const GridPoint b = poly.At(_PolyEdge + 1);
        const GridPoint c = clip.At(_ClipEdge);
        const GridPoint d = clip.At(_ClipEdge + 1);
        const Int o1 = Orient(c, d, a);
        const Int o2 = Orient(c, d, b);
        if (a == c) {
            AddAtVertex(_PolyEdge, _ClipEdge);
            return;
        }
        if (o1 == 0 && o2 == 0) {
            // Collinear: both edges may start inside the other.
            if (StrictlyBetween(a, c, d)) AddVertexOnEdge(0, _PolyEdge, _ClipEdge);
            if (StrictlyBetween(c, a, b)) AddVertexOnEdge(1, _ClipEdge, _PolyEdge);
            return;
        }
        const Int o3 = Orient(a, b, c);
        const Int o4 = Orient(a, b, d);
        if (o1 == 0) {
            if (StrictlyBetween(a, c, d)) AddVertexOnEdge(0, _PolyEdge, _ClipEdge);
            return;
        }
        if (o3 == 0) {
            if (StrictlyBetween(c, a, b)) AddVertexOnEdge(1, _ClipEdge, _PolyEdge);
            return;
        }
        if (o2 != 0 && o4 != 0 && (o1 > 0) != (o2 > 0) && (o3 > 0) != (o4 > 0)) {
            const EdgePlace onPoly = MakePlace(o1, o1 - o2);
            const EdgePlace onClip = MakePlace(o3, o3 - o4);
            const double t = static_cast<double>(onPoly.num) / static_cast<double>(onPoly.den);
            const Point2d point{static_cast<double>(a.x) + static_cast<double>(b.x - a.x) * t,
                                static_cast<double>(a.y) + static_cast<double>(b.y - a.y) * t};
            const int32_t node = AddNode({point, {_PolyEdge, _ClipEdge}, {false, false}});
            m_Work.edgeNodes[0].push_back({_PolyEdge, onPoly, node});
            m_Work.edgeNodes[1].push_back({_ClipEdge, onClip, node});
        }
    }

    int32_t AddNode(const Node& _Node)
    {
        m_Work.nodes.push_back(_Node);
        return static_cast<int32_t>(m_Work.nodes.size()) - 1;
    }

    // A vertex of each ring at the same point. A vertex met twice (outlines that touch
    // themselves) keeps its first meeting.
    void AddAtVertex(int32_t _PolyVertex, int32_t _ClipVertex)
    {
        int32_t& polyNode = m_Work.vertexNode[0][static_cast<size_t>(_PolyVertex)];
        int32_t& clipNode = m_Work.vertexNode[1][static_cast<size_t>(_ClipVertex)];
        if (polyNode >= 0 || clipNode >= 0) {
            return;
        }
        polyNode = clipNode = AddNode({ToPoint2d(m_Work.rings[0].At(_PolyVertex)), {_PolyVertex, _ClipVertex}, {true, true}});
    }

    // Vertex _Vertex of ring _Ring lies inside edge _Edge of the other ring.
    void AddVertexOnEdge(int _Ring, int32_t _Vertex, int32_t _Edge)
    {
        int32_t& vertexNode = m_Work.vertexNode[_Ring][static_cast<size_t>(_Vertex)];
        if (vertexNode >= 0) {
            return;
        }
        const int other = 1 - _Ring;
        const GridPoint p = m_Work.rings[_Ring].At(_Vertex);
        const GridPoint c = m_Work.rings[other].At(_Edge);
        const GridPoint along = m_Work.rings[other].EdgeDirection(_Edge);
        Node node{ToPoint2d(p), {0, 0}, {false, false}};
        node.index[_Ring] = _Vertex;
        node.atVertex[_Ring] = true;
        node.index[other] = _Edge;
        vertexNode = AddNode(node);
        m_Work.edgeNodes[other].push_back({_Edge, MakePlace(Dot(p - c, along), Dot(along, along)), vertexNode});
    }

    Side SideAt(int _Ring, const Entry& _Entry) const
    {
        const Node& node = m_Work.nodes[static_cast<size_t>(_Entry.node)];
        const GridPoint direction = m_Work.rings[_Ring].EdgeDirection(_Entry.edge);
        const int other = 1 - _Ring;
        const Ring& otherRing = m_Work.rings[other];
        const int32_t index = node.index[other];
        GridPoint back, ahead;
        if (node.atVertex[other]) {
            back = otherRing.At(index - 1) - otherRing.At(index);
            ahead = otherRing.At(index + 1) - otherRing.At(index);
        } else {
            ahead = otherRing.EdgeDirection(index);
            back = -ahead;
        }
        if (SameDirection(direction, ahead)) return Side::ALONG_SAME;
        if (SameDirection(direction, back)) return Side::ALONG_OPPOSITE;
        // The other ring is clockwise: its inside is on its right, the turn from back to ahead.
        return InCounterClockwiseTurn(back, ahead, direction) ? Side::INSIDE : Side::OUTSIDE;
    }

    int32_t KeyOf(int _Ring, size_t _Entry) const
    {
        const Entry& entry = m_Work.entries[_Ring][_Entry];
        if (entry.node >= 0) {
            return entry.node;
        }
        const size_t before = _Ring == 0 ? 0 : m_Work.entries[0].size();
        return static_cast<int32_t>(m_Work.nodes.size() + before + _Entry);
    }

    // Ring _From's own stretches outside the other, and those along an edge the other runs the
    // opposite way (the two insides lie on either side); then the other's stretches inside it,
    // turned round.
    void CollectStretches(int _From)
    {
        std::vector<Stretch>& stretches = m_Work.stretches;
        stretches.clear();
        const int other = 1 - _From;
        const std::vector<Entry>& own = m_Work.entries[_From];
        for (size_t k = 0; k < own.size(); ++k) {
            if (own[k].side == Side::OUTSIDE || own[k].side == Side::ALONG_OPPOSITE) {
                const size_t next = (k + 1) % own.size();
                stretches.push_back({KeyOf(_From, k), KeyOf(_From, next), m_Work.rings[_From].EdgeDirection(own[k].edge), own[k].point});
            }
        }
        const std::vector<Entry>& theirs = m_Work.entries[other];
        for (size_t k = 0; k < theirs.size(); ++k) {
            if (theirs[k].side == Side::INSIDE) {
                const size_t next = (k + 1) % theirs.size();
                stretches.push_back({KeyOf(other, next), KeyOf(other, k), -m_Work.rings[other].EdgeDirection(theirs[k].edge), theirs[next].point});
            }
        }
    }

    // The stretches leaving each point, grouped by point.
    void LinkStretches()
    {
        const size_t keyCount = m_Work.nodes.size() + m_Work.entries[0].size() + m_Work.entries[1].size();
        std::vector<int32_t>& start = m_Work.outStart;
        start.assign(keyCount + 1, 0);
        for (const Stretch& stretch : m_Work.stretches) {
            ++start[static_cast<size_t>(stretch.from) + 1];
        }
        for (size_t key = 0; key < keyCount; ++key) {
            start[key + 1] += start[key];
        }
        m_Work.outList.resize(m_Work.stretches.size());
        std::vector<int32_t> fill(start.begin(), start.end() - 1);
        for (size_t i = 0; i < m_Work.stretches.size(); ++i) {
            m_Work.outList[static_cast<size_t>(fill[static_cast<size_t>(m_Work.stretches[i].from)]++)] = static_cast<int32_t>(i);
        }
    }

    // Where several stretches leave the point _Stretch arrives at, the first one counter-clockwise
    // from the way back bounds the same piece: pieces that touch at a point stay apart.
    int32_t NextStretch(const Stretch& _Stretch) const
    {
        const int32_t first = m_Work.outStart[static_cast<size_t>(_Stretch.to)];
        const int32_t last = m_Work.outStart[static_cast<size_t>(_Stretch.to) + 1];
        if (first == last) {
            return -1;
        }
        const GridPoint back = -_Stretch.direction;
        // 0 for turns in (0, 180] degrees from the way back, 1 for (180, 360].
        const auto half = [back](GridPoint _D) {
            const Int turn = Cross(back, _D);
            return turn > 0 || (turn == 0 && Dot(back, _D) < 0) ? 0 : 1;
        };
        int32_t best = m_Work.outList[static_cast<size_t>(first)];
        for (int32_t k = first + 1; k < last; ++k) {
            const int32_t candidate = m_Work.outList[static_cast<size_t>(k)];
            const GridPoint d = m_Work.stretches[static_cast<size_t>(candidate)].direction;
            const GridPoint bestD = m_Work.stretches[static_cast<size_t>(best)].direction;
            const int h = half(d);
            const int bestH = half(bestD);
            if (h < bestH || (h == bestH && Cross(d, bestD) > 0)) {
                best = candidate;
            }
        }
        return best;
    }

    Workspace& m_Work;
    double m_Scale;
};

DifferencePiece WholePiece(const Finder& _Finder, int _Ring, int _HoleRing)
{
    DifferencePiece piece;
    const std::vector<Point2d> loop = _Finder.RingLoop(_Ring);
    piece.outline = _Finder.ToOutline(loop);
    piece.area = -_Finder.SignedArea(loop);
    if (_HoleRing >= 0) {
        const std::vector<Point2d> hole = _Finder.RingLoop(_HoleRing);
        piece.hole = _Finder.ToOutline(hole);
        piece.area += _Finder.SignedArea(hole);
    }
    return piece;
}

} // namespace

PolygonDifferences PolygonDifferences::Find(const std::vector<Vector2>& _Poly, const std::vector<Vector2>& _Clip)
{
    Workspace& work = GetWorkspace();
    PolygonDifferences result;

    float largest = 0.0f;
    for (const std::vector<Vector2>* polygon : {&_Poly, &_Clip}) {
        for (const Vector2& p : *polygon) {
            if (std::isfinite(p.x) && std::isfinite(p.y)) {
                largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
            }
        }
    }
    int exponent = 0;
    std::frexp(static_cast<double>(largest), &exponent);
    const double scale = std::ldexp(1.0, c_GridBits - exponent);
    const std::vector<Vector2>* inputs[2] = {&_Poly, &_Clip};
    for (int r = 0; r < 2; ++r) {
        std::vector<GridPoint>& points = work.rings[r].points;
        points.clear();
        for (const Vector2& p : *inputs[r]) {
            if (std::isfinite(p.x) && std::isfinite(p.y)) {
                points.push_back({std::llround(static_cast<double>(p.x) * scale), std::llround(static_cast<double>(p.y) * scale)});
            }
        }
        CleanRing(points);
        MakeClockwise(points);
    }

    Finder finder(work, scale);
    const bool hasPoly = work.rings[0].Count() > 0;
    const bool hasClip = work.rings[1].Count() > 0;
    if (!hasPoly || !hasClip) {
        if (hasPoly) result.polyOutsideClip.push_back(WholePiece(finder, 0, -1));
        if (hasClip) result.clipOutsidePoly.push_back(WholePiece(finder, 1, -1));
        return result;
    }

    finder.FindNodes();
    if (work.nodes.empty()) {
        // The outlines do not meet: one holds the other, or they lie apart.
        if (IsInside(work.rings[1], work.rings[0].points[0])) {
            result.clipOutsidePoly.push_back(WholePiece(finder, 1, 0));
        } else if (IsInside(work.rings[0], work.rings[1].points[0])) {
            result.polyOutsideClip.push_back(WholePiece(finder, 0, 1));
        } else {
            result.polyOutsideClip.push_back(WholePiece(finder, 0, -1));
            result.clipOutsidePoly.push_back(WholePiece(finder, 1, -1));
        }
        return result;
    }
    finder.BuildEntries();
    finder.MarkSides();
    finder.TracePieces(0, result.polyOutsideClip);
    finder.TracePieces(1, result.clipOutsidePoly);
    return result;
}

} // namespace GreinerHormann
