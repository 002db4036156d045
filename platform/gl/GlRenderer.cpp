#include "platform/gl/GlRenderer.h"
#include "platform/core/Errors.h"
#include "platform/gl/GlHeaders.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Texture.h"

namespace Engine {

static GlRenderer* s_Current = nullptr;

static std::vector<std::function<void(GlRenderer&)>>& CreationHooks()
{
    static std::vector<std::function<void(GlRenderer&)>> hooks;
    return hooks;
}

GlRenderer::GlRenderer(Runtime& _Runtime) : m_Runtime(_Runtime), m_Generation(NextGlGeneration()), m_Textures(m_Generation)
{
    if (s_Current) throw EngineError("a second GL renderer was made while one is running");
    s_Current = this;
    GpuResources::SetBackendAlive(true);
    for (const auto& hook : CreationHooks()) hook(*this);
}

GlRenderer::~GlRenderer()
{
    GpuResources::SetBackendAlive(false);
    s_Current = nullptr;
}

GlRenderer* GlRenderer::Current() { return s_Current; }

void GlRenderer::AddCreationHook(std::function<void(GlRenderer&)> _Hook) { CreationHooks().push_back(std::move(_Hook)); }

void GlRenderer::AddOverlay(Overlay _Overlay) { m_Overlays.push_back(std::move(_Overlay)); }

void GlRenderer::CountDrawCall(int64_t _Triangles)
{
    ++m_Stats.drawCalls;
    m_Stats.triangles += _Triangles;
}

void GlRenderer::CollectReleased()
{
    for (const GpuResources::Released& released : GpuResources::TakeReleased()) {
        switch (released.kind) {
        case GpuResources::Kind::TEXTURE: m_Textures.Release(released.handle); break;
        case GpuResources::Kind::MESH:
        case GpuResources::Kind::RENDER_TARGET: break;
        }
    }
}

void GlRenderer::RenderFrame(int _Width, int _Height)
{
    m_Stats = {};
    CollectReleased();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _Width, _Height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    for (const Overlay& overlay : m_Overlays) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, _Width, _Height);
        overlay(_Width, _Height);
    }
    glFlush();
    m_LastStats = m_Stats;
}

void GlRenderer::Finish() { glFinish(); }

std::shared_ptr<Texture> GlRenderer::ReadFrame(int _Width, int _Height) const
{
    std::vector<uint8_t> pixels(static_cast<size_t>(_Width) * static_cast<size_t>(_Height) * 4u);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _Width, _Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom-up; pictures are top-down.
    const size_t rowBytes = static_cast<size_t>(_Width) * 4u;
    for (int row = 0; row < _Height / 2; ++row) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(row) * rowBytes),
                         pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(row + 1) * rowBytes),
                         pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(_Height - 1 - row) * rowBytes));
    }
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255; // the screen has no transparency
    return std::make_shared<Texture>(_Width, _Height, std::move(pixels));
}

} // namespace Engine
