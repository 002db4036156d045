/*
 * Build collects the valid triangles, sorts their numbers into a tree of boxes, then copies the
 * corners in that order so that a leaf's triangles lie side by side. Raycast walks the boxes with
 * a small fixed stack and narrows its reach with each hit it accepts. Build replaces the former
 * tree, so it must not run while a query is reading it.
 */
#include "platform/physics/TriangleTree.h"
#include "platform/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr int c_LeafSize = 4;
}

void TriangleTree::Build(const std::vector<Vector3>& _Vertices, const std::vector<int>& _Triangles)
{
    m_Nodes.clear();
    m_Corners.clear();
    std::vector<Vector3> source;
    // One or two indices left over at the end are ignored.
    for (size_t i = 0; i + 2 < _Triangles.size(); i += 3) {
        const int a = _Triangles[i], b = _Triangles[i + 1], c = _Triangles[i + 2];
        const int count = static_cast<int>(_Vertices.size());
        // A triangle with an index outside the vertex list is dropped whole, so the tree can hold
        // fewer triangles than the mesh, and its numbering skips them.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        source.push_back(_Vertices[static_cast<size_t>(a)]);
        source.push_back(_Vertices[static_cast<size_t>(b)]);
        source.push_back(_Vertices[static_cast<size_t>(c)]);
    }
    const int triangles = static_cast<int>(source.size() / 3);
    // The tree is then empty: rays miss, and GetMin and GetMax must not be called, having no root
    // to read.
    if (triangles == 0) return;
    std::vector<int> order(static_cast<size_t>(triangles));
    std::vector<Vector3> centroids(static_cast<size_t>(triangles));
    for (int i = 0; i < triangles; ++i) {
        order[static_cast<size_t>(i)] = i;
        const size_t k = static_cast<size_t>(i) * 3;
        centroids[static_cast<size_t>(i)] = (source[k] + source[k + 1] + source[k + 2]) / 3.0f;
    }
    // Just an estimate: 20 triangles reserve 12 nodes but make 15, so the vector may still grow
    // during the build.
    m_Nodes.reserve(static_cast<size_t>(2 * triangles / c_LeafSize + 2));
    BuildRange(order, centroids, source, 0, triangles);
    m_Corners.reserve(source.size());
    for (int index : order) {
        const size_t k = static_cast<size_t>(index) * 3;
        m_Corners.insert(m_Corners.end(), {source[k], source[k + 1], source[k + 2]});
    }
}

// Median splits along the longest side of the centroids' box keep the tree balanced, so its
// depth stays far below the traversal stack's size.
int TriangleTree::BuildRange(std::vector<int>& _Order, const std::vector<Vector3>& _Centroids, const std::vector<Vector3>& _Source, int _Begin, int _End)
{
    // The node is held by index, not by reference, because adding children can move the vector's
    // storage. It is added before them so that the first child lands at index + 1, where Raycast
    // expects it.
    const int index = static_cast<int>(m_Nodes.size());
    m_Nodes.emplace_back();
    Vector3 low(INFINITY), high(-INFINITY), centreLow(INFINITY), centreHigh(-INFINITY);
    for (int i = _Begin; i < _End; ++i) {
        const int triangle = _Order[static_cast<size_t>(i)];
        for (int corner = 0; corner < 3; ++corner) {
            const Vector3& p = _Source[static_cast<size_t>(triangle) * 3 + static_cast<size_t>(corner)];
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        centreLow = glm::min(centreLow, _Centroids[static_cast<size_t>(triangle)]);
        centreHigh = glm::max(centreHigh, _Centroids[static_cast<size_t>(triangle)]);
    }
    m_Nodes[static_cast<size_t>(index)].min = low;
    m_Nodes[static_cast<size_t>(index)].max = high;
    if (_End - _Begin <= c_LeafSize) {
        // A leaf's triangles in the mesh's order, whatever order the splits left them in.
        std::sort(_Order.begin() + _Begin, _Order.begin() + _End);
        m_Nodes[static_cast<size_t>(index)].first = _Begin;
        m_Nodes[static_cast<size_t>(index)].count = _End - _Begin;
        return index;
    }
    const Vector3 spread = centreHigh - centreLow;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    // Halving by count leaves neither side empty, even if all centroids coincide. Five triangles
    // split into 2 and 3, both small enough for leaves.
    const int middle = (_Begin + _End) / 2;
    // Triangles whose centroids tie go by their place in the mesh: the halves, and so the boxes
    // that rays are culled by, are then the same whatever the standard library's nth_element
    // does with ties (the desktop's and the browser's differ), and so are the hits of a ray that
    // ends on a surface.
    std::nth_element(_Order.begin() + _Begin, _Order.begin() + middle, _Order.begin() + _End, [&](int _A, int _B) {
        const float a = _Centroids[static_cast<size_t>(_A)][axis], b = _Centroids[static_cast<size_t>(_B)][axis];
        return a != b ? a < b : _A < _B;
    });
    BuildRange(_Order, _Centroids, _Source, _Begin, middle);
    const int second = BuildRange(_Order, _Centroids, _Source, middle, _End);
    // Only the second child's index needs storing; a count of 0 marks the node as an inner one.
    m_Nodes[static_cast<size_t>(index)].first = second;
    m_Nodes[static_cast<size_t>(index)].count = 0;
    return index;
}

bool TriangleTree::Raycast(const Vector3& _Origin, const Vector3& _Direction, float _MaxT, float& _T, Vector3& _Normal) const
{
    if (m_Nodes.empty()) return false;
    const Vector3 inverse = ShapeMath::InverseDirection(_Direction);
    float best = _MaxT;
    bool found = false;
    int stack[c_StackSize];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const int at = stack[--top];
        const Node& node = m_Nodes[static_cast<size_t>(at)];
        // Testing against the best hit so far, not _MaxT, skips boxes that begin beyond it.
        if (!ShapeMath::RayHitsBox(_Origin, inverse, node.min, node.max, best)) continue;
        if (node.count == 0) {
            // The second child goes on first, so the first child is visited next. Each inner node
            // takes one entry off and adds two, so the stack grows by at most one per level.
            stack[top++] = node.first;
            stack[top++] = at + 1;
            continue;
        }
        for (int i = node.first; i < node.first + node.count; ++i) {
            // Moller-Trumbore; det = -dot(direction, winding normal), so facing means det > 0.
            const size_t k = static_cast<size_t>(i) * 3;
            const Vector3& a = m_Corners[k];
            const Vector3 e1 = m_Corners[k + 1] - a, e2 = m_Corners[k + 2] - a;
            const Vector3 p = glm::cross(_Direction, e2);
            const float det = glm::dot(e1, p);
            // Rejects faces turned away, rays parallel to the face and triangles without area;
            // written as a negation, it also rejects NaN.
            if (!(det > 0.0f)) continue;
            const float inverseDet = 1.0f / det;
            const Vector3 s = _Origin - a;
            // u and v weigh the corners b and c. For a = (0,0,0), b = (1,0,0), c = (0,1,0), a ray
            // from (0.25,0.25,2) along (0,0,-1) has det 1, u and v 0.25, and t 2.
            const float u = glm::dot(s, p) * inverseDet;
            if (u < 0.0f || u > 1.0f) continue;
            const Vector3 q = glm::cross(s, e1);
            const float v = glm::dot(_Direction, q) * inverseDet;
            if (v < 0.0f || u + v > 1.0f) continue;
            const float t = glm::dot(e2, q) * inverseDet;
            // A hit exactly at the limit counts, and of two at equal distance the one tested later
            // wins.
            if (t < 0.0f || t > best) continue;
            best = t;
            _Normal = glm::cross(e1, e2);
            found = true;
        }
    }
    // On a miss neither _T nor _Normal has been written.
    if (found) _T = best;
    return found;
}

} // namespace Engine
