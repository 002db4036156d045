#pragma once
// A bounding-volume tree over a triangle list, for mesh colliders: ray casts against the faces
// that look towards the ray, and visits of the triangles near a box. Built once per mesh
// version; queries allocate nothing.

#include "platform/math/MathTypes.h"

#include <vector>

namespace Engine {

class TriangleTree {
public:
    void Build(const std::vector<Vector3>& _Vertices, const std::vector<int>& _Triangles);
    bool IsEmpty() const { return m_Nodes.empty(); }
    int GetTriangleCount() const { return static_cast<int>(m_Corners.size() / 3); }
    const Vector3& GetMin() const { return m_Nodes.front().min; }
    const Vector3& GetMax() const { return m_Nodes.front().max; }

    // Nearest t in [0, _MaxT] where _Origin + t * _Direction crosses a triangle facing the ray:
    // one whose winding normal cross(b - a, c - a) points against _Direction. _Normal gets that
    // winding normal (not normalised).
    bool Raycast(const Vector3& _Origin, const Vector3& _Direction, float _MaxT, float& _T, Vector3& _Normal) const;

    // Calls _Visit(a, b, c) for every triangle whose box meets the box [_Min, _Max].
    template <class Visit>
    void ForEachInBox(const Vector3& _Min, const Vector3& _Max, Visit&& _Visit) const;

private:
    struct Node {
        Vector3 min, max;
        int first = 0;  // leaves: first triangle; inner nodes: index of the second child
        int count = 0;  // triangles of a leaf, 0 for inner nodes (the first child follows the node)
    };
    int BuildRange(std::vector<int>& _Order, const std::vector<Vector3>& _Centroids, const std::vector<Vector3>& _Source, int _Begin, int _End);

    static constexpr int c_StackSize = 64;
    std::vector<Node> m_Nodes;
    std::vector<Vector3> m_Corners; // three per triangle, in tree order
};

template <class Visit>
void TriangleTree::ForEachInBox(const Vector3& _Min, const Vector3& _Max, Visit&& _Visit) const
{
    if (m_Nodes.empty()) return;
    int stack[c_StackSize];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = m_Nodes[static_cast<size_t>(stack[--top])];
        if (glm::any(glm::lessThan(node.max, _Min)) || glm::any(glm::greaterThan(node.min, _Max))) continue;
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i) {
                const size_t k = static_cast<size_t>(i) * 3;
                _Visit(m_Corners[k], m_Corners[k + 1], m_Corners[k + 2]);
            }
        } else {
            const int self = static_cast<int>(&node - m_Nodes.data());
            stack[top++] = node.first;
            stack[top++] = self + 1;
        }
    }
}

} // namespace Engine
