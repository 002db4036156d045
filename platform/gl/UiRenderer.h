#pragma once
// Draws the interface (UiSystem's draw list) as an overlay of the GL renderer: one dynamic
// vertex buffer, one program (texture times vertex colour, straight alpha blending), a draw
// call per run of elements sharing a picture. Installed once; every GL renderer made
// afterwards gets it.

#include <cstdint>
#include <memory>

namespace Engine {

class GlProgram;
class GlRenderer;
class Texture;
class UiDrawList;

class UiRenderer {
public:
    // Adds the overlay to every GL renderer made from now on (idempotent).
    static void Install();

    explicit UiRenderer(GlRenderer& _Renderer);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Builds the frame's draw list and draws it over a _Width x _Height framebuffer.
    void Draw(int _Width, int _Height);

private:
    GlRenderer& m_Renderer;
    std::unique_ptr<GlProgram> m_Program;
    std::unique_ptr<UiDrawList> m_List;
    std::shared_ptr<Texture> m_White;
    uint32_t m_VertexArray = 0;
    uint32_t m_VertexBuffer = 0;
    uint32_t m_IndexBuffer = 0;
};

} // namespace Engine
