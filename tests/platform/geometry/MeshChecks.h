#pragma once
// Checks on meshes shared by the slicing tests.

#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// Vertex positions merged where they lie within _Tolerance of each other (seams of a mesh have
// two vertices at one place).
inline std::vector<int> WeldPositions(const std::vector<Engine::Vector3>& _Points, float _Tolerance = 1e-5f)
{
    std::vector<int> ids(_Points.size(), -1);
    std::vector<Engine::Vector3> kept;
    for (size_t i = 0; i < _Points.size(); ++i) {
        for (size_t k = 0; k < kept.size() && ids[i] < 0; ++k) {
            if (glm::distance(kept[k], _Points[i]) <= _Tolerance) ids[i] = static_cast<int>(k);
        }
        if (ids[i] < 0) {
            ids[i] = static_cast<int>(kept.size());
            kept.push_back(_Points[i]);
        }
    }
    return ids;
}

// Empty when the mesh is closed: with positions merged, every edge of a face is met once more
// by a face running it the other way, and by no other. Faces without area are left out, and an
// edge with points of other faces along it counts as the pieces between them (a cut face may
// meet the side faces there in more, shorter edges).
inline std::string OpenEdges(const Engine::Mesh& _Mesh)
{
    using Engine::Vector3;
    const std::vector<Vector3>& vertices = _Mesh.GetVertices();
    const std::vector<int> ids = WeldPositions(vertices);
    std::vector<Vector3> points;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (static_cast<size_t>(ids[i]) == points.size()) points.push_back(vertices[i]);
    }
    std::map<std::pair<int, int>, int> edges;
    auto addEdge = [&](int _From, int _To) {
        const Vector3 a = points[static_cast<size_t>(_From)], b = points[static_cast<size_t>(_To)];
        std::vector<std::pair<float, int>> along{{0.0f, _From}, {1.0f, _To}};
        const float lengthSquared = glm::dot(b - a, b - a);
        for (size_t p = 0; p < points.size(); ++p) {
            const float t = glm::dot(points[p] - a, b - a) / lengthSquared;
            if (t <= 1e-4f || t >= 1.0f - 1e-4f) continue;
            if (glm::distance(a + (b - a) * t, points[p]) < 1e-5f) along.emplace_back(t, static_cast<int>(p));
        }
        std::sort(along.begin(), along.end());
        for (size_t k = 0; k + 1 < along.size(); ++k) ++edges[{along[k].second, along[k + 1].second}];
    };
    const std::vector<int> triangles = _Mesh.GetAllTriangles();
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = ids[static_cast<size_t>(triangles[i])], b = ids[static_cast<size_t>(triangles[i + 1])], c = ids[static_cast<size_t>(triangles[i + 2])];
        const Vector3 pa = points[static_cast<size_t>(a)], pb = points[static_cast<size_t>(b)], pc = points[static_cast<size_t>(c)];
        // Without area: a corner as near its opposite edge as points that count as on an edge.
        const float longest = std::sqrt(std::max({glm::dot(pb - pa, pb - pa), glm::dot(pc - pb, pc - pb), glm::dot(pa - pc, pa - pc)}));
        if (glm::length(glm::cross(pb - pa, pc - pa)) < 1e-5f * longest) continue;
        addEdge(a, b);
        addEdge(b, c);
        addEdge(c, a);
    }
    std::string problems;
    int shown = 0;
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        const int reverse = back == edges.end() ? 0 : back->second;
        if (count != 1 || reverse != 1) {
            if (shown++ < 5) problems += "edge " + std::to_string(edge.first) + "-" + std::to_string(edge.second) + " x" + std::to_string(count) + " back x" + std::to_string(reverse) + "; ";
        }
    }
    if (shown > 5) problems += "and " + std::to_string(shown - 5) + " more";
    return problems;
}

} // namespace TestSupport
