/*
 * Gathers quads and fans into one vertex and one index array, split into batches by texture. Each
 * addition first opens or continues a batch, then appends its vertices and indices and raises that
 * batch's count, so the batches cover the indices in order without gaps.
 */
#include "platform/ui/UiDrawList.h"

namespace Engine {

void UiDrawList::Clear()
{
    m_Vertices.clear();
    m_Indices.clear();
    m_Batches.clear();
}

void UiDrawList::BeginBatch(const Texture* _Texture)
{
    // Only the last batch may be continued; joining an earlier one would change what is drawn over
    // what.
    if (m_Batches.empty() || m_Batches.back().texture != _Texture) {
        m_Batches.push_back({_Texture, static_cast<uint32_t>(m_Indices.size()), 0});
    }
}

void UiDrawList::AddQuad(const Texture* _Texture, const std::array<Vector2, 4>& _Positions, const std::array<Vector2, 4>& _Uvs, const Color& _Color)
{
    BeginBatch(_Texture);
    const auto base = static_cast<uint32_t>(m_Vertices.size());
    for (size_t i = 0; i < 4; ++i) m_Vertices.push_back({_Positions[i], _Uvs[i], _Color});
    for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) m_Indices.push_back(base + index);
    m_Batches.back().indexCount += 6;
}

void UiDrawList::AddFan(const Texture* _Texture, const std::vector<UiVertex>& _Polygon)
{
    if (_Polygon.size() < 3) return;
    BeginBatch(_Texture);
    const auto base = static_cast<uint32_t>(m_Vertices.size());
    m_Vertices.insert(m_Vertices.end(), _Polygon.begin(), _Polygon.end());
    for (uint32_t i = 1; i + 1 < _Polygon.size(); ++i) {
        m_Indices.push_back(base);
        m_Indices.push_back(base + i);
        m_Indices.push_back(base + i + 1);
    }
    // A fan of 5 vertices has 3 triangles, so 9 indices.
    m_Batches.back().indexCount += static_cast<uint32_t>((_Polygon.size() - 2) * 3);
}

} // namespace Engine
