/*
 * Draws the interface on top of a finished frame. Install registers a creation hook, and each
 * renderer made after it gets a UiRenderer that lives inside its overlay callback. For every
 * frame, Draw has UiSystem fill m_List, uploads all vertices and indices at once, then walks the
 * batches in list order, so later ones blend over earlier ones. The vertex array set up in the
 * constructor holds the layout Draw relies on. Constructor, Draw and destructor all make GL calls,
 * so the context must be current for each.
 */
#include "platform/gl/UiRenderer.h"
#include "platform/core/Installed.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

#include <cmath>
#include <cstddef>

namespace Engine {

namespace {

// Maps pixels to clip space: on a 1080 wide screen x = 540 gives 540 / 1080 * 2 - 1 = 0, the
// centre, and y = 0 is the bottom edge. The buffer supplies only two floats per position; GL fills
// in the third as 0.
const char* c_Vertex = R"(
in vec3 a_Position;
in vec2 a_UV;
in vec4 a_Color;
uniform vec2 u_ScreenSize;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = vec4(a_Position.xy / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
})";

const char* c_Fragment = R"(
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D u_Picture;
out vec4 o_Color;
void main() { o_Color = texture(u_Picture, v_UV) * v_Color; })";

} // namespace

void UiRenderer::Install()
{
    // The initialiser of a function's static runs once, so further calls add no second hook and no
    // renderer draws the interface twice.
    static const bool s_Installed = [] {
        GlRenderer::AddCreationHook([](GlRenderer& _Renderer) {
            // The callback shares ownership of the UiRenderer, which holds a plain reference to
            // _Renderer and so must not outlive it.
            auto ui = std::make_shared<UiRenderer>(_Renderer);
            _Renderer.AddOverlay([ui](int _Width, int _Height) { ui->Draw(_Width, _Height); });
        });
        return true;
    }();
    (void)s_Installed;
}

// The pixels a batch covers (its triangles' areas; they are screen pixels already).
static double BatchArea(const UiDrawList& _List, const UiBatch& _Batch)
{
    const auto& vertices = _List.GetVertices();
    const auto& indices = _List.GetIndices();
    double area = 0.0;
    // The i + 2 test drops an incomplete triple at the end: with firstIndex 6 and indexCount 6 the
    // triangles start at 6 and 9.
    for (size_t i = _Batch.firstIndex; i + 2 < _Batch.firstIndex + _Batch.indexCount; i += 3) {
        const Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position, c = vertices[indices[i + 2]].position;
        // Half the cross product of two edges, made positive because winding may go either way:
        // (0,0), (10,0), (0,4) gives 20. Overlapping triangles each count in full.
        area += 0.5 * std::abs(static_cast<double>((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)));
    }
    return area;
}

UiRenderer::UiRenderer(GlRenderer& _Renderer)
    : m_Renderer(_Renderer), m_Program(GlProgram::Compile("Interface", c_Vertex, c_Fragment)), m_List(std::make_unique<UiDrawList>()),
      m_White(Texture::Solid(ColorWhite, 1, 1))
{
    m_White->SetName("interface white");
    glGenVertexArrays(1, &m_VertexArray);
    glGenBuffers(1, &m_VertexBuffer);
    glGenBuffers(1, &m_IndexBuffer);
    // The vertex array is bound first because it records the index buffer binding and the
    // attribute pointers that follow. Each pointer call also captures the buffer then bound to
    // GL_ARRAY_BUFFER.
    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(GlAttribute::POSITION);
    glVertexAttribPointer(GlAttribute::POSITION, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(GlAttribute::UV);
    glVertexAttribPointer(GlAttribute::UV, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(GlAttribute::COLOR);
    glVertexAttribPointer(GlAttribute::COLOR, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer()
{
    glDeleteBuffers(1, &m_IndexBuffer);
    glDeleteBuffers(1, &m_VertexBuffer);
    glDeleteVertexArrays(1, &m_VertexArray);
}

void UiRenderer::Draw(int _Width, int _Height)
{
    Installed<UiSystem>::Get().BuildDrawList(*m_List);
    // Leaves before any GL state is touched when there is nothing to draw.
    if (m_List->GetBatches().empty()) return;

    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_List->GetVertices().size() * sizeof(UiVertex)), m_List->GetVertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_List->GetIndices().size() * sizeof(uint32_t)), m_List->GetIndices().data(), GL_STREAM_DRAW);

    // List order alone decides what lies on top, so scene depth and triangle winding must not hide
    // anything.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: drawing alpha 0.5
    // over 1 gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_Program->Use();
    m_Program->SetVector2("u_ScreenSize", static_cast<float>(_Width), static_cast<float>(_Height));
    m_Program->SetInt("u_Picture", 0);
    for (const UiBatch& batch : m_List->GetBatches()) {
        // A batch without a picture samples the white pixel, which leaves the vertex colour
        // unchanged in the product. Unit 0 must match u_Picture.
        m_Renderer.GetTextures().Bind(batch.texture ? *batch.texture : *m_White, 0);
        // With an index buffer bound, the last argument is a byte offset: firstIndex 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
        m_Renderer.CountDrawCall(batch.indexCount / 3);
        if (m_Renderer.CountsPixels()) m_Renderer.CountPixels(BatchArea(*m_List, batch));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

} // namespace Engine
