#pragma once
// The interface of one frame as triangles: screen-pixel positions (origin bottom-left),
// picture coordinates ((0, 0) the picture's bottom-left, as GlTextureCache binds textures) and
// a colour per vertex. Consecutive elements with the same picture share a batch;
// batches draw in order, each over the ones before it.

#include "platform/math/MathTypes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

class Texture;

struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct UiBatch {
    const Texture* texture = nullptr; // nullptr: plain colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class UiDrawList {
public:
    void Clear();
    // Corners in order lower-left, upper-left, upper-right, lower-right.
    void AddQuad(const Texture* _Texture, const std::array<Vector2, 4>& _Positions, const std::array<Vector2, 4>& _Uvs, const Color& _Color);
    // A convex polygon as a fan around its first vertex.
    void AddFan(const Texture* _Texture, const std::vector<UiVertex>& _Polygon);

    const std::vector<UiVertex>& GetVertices() const { return m_Vertices; }
    const std::vector<uint32_t>& GetIndices() const { return m_Indices; }
    const std::vector<UiBatch>& GetBatches() const { return m_Batches; }

private:
    void BeginBatch(const Texture* _Texture);

    std::vector<UiVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
    std::vector<UiBatch> m_Batches;
};

} // namespace Engine
