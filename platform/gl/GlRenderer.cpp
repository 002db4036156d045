// The renderer itself and the frame: cameras in depth order, the finished picture onto the screen,
// overlays, reading pixels back.

#include "platform/gl/GlFrame.h"
#include "platform/core/Errors.h"
#include "platform/core/World.h"
#include "platform/gl/GlHeaders.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GpuResources.h"
#include "platform/render/RenderItems.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

#include <glm/gtc/type_ptr.hpp>
#include <algorithm>
#include <set>

namespace Engine {

// Renders frames for a World through OpenGL ES. RenderFrame first hands released GPU handles back
// to their caches, then draws the cameras into an offscreen frame or their own target textures,
// brings the finished frame to framebuffer 0, and puts overlays and queued screen textures on top.
// Counters gather in m_Stats along the way and are published in m_LastStats at the end. One
// renderer may exist at a time, held in s_Current, and its GL context must be current from
// construction to destruction.
static constexpr int c_MsaaSamples = 4;

static GlRenderer* s_Current = nullptr;

static std::vector<std::function<void(GlRenderer&)>>& CreationHooks()
{
    // Built on the first call, so hooks can be added during static initialisation of other files,
    // whatever their order. They stay for the life of the program and run again for a later
    // renderer.
    static std::vector<std::function<void(GlRenderer&)>> hooks;
    return hooks;
}

void GlFrame::WarnOnce(const std::string& _Message)
{
    // The text itself is the key, so a message containing a changing number would be logged, and
    // kept here, once per value.
    static std::set<std::string> s_Said;
    if (s_Said.insert(_Message).second) Log::Warning(_Message);
}

void GlFrame::CopyPixels(uint32_t _From, uint32_t _Into, int _Width, int _Height, uint32_t _Buffers)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _From);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _Into);
    // The rectangles are equal because a multisampled source can only be resolved without scaling
    // or moving. The two bindings stay split afterwards, so callers bind a framebuffer again
    // before drawing.
    glBlitFramebuffer(0, 0, _Width, _Height, 0, 0, _Width, _Height, _Buffers, GL_NEAREST);
}

GlRenderer::GlRenderer(World& _World)
    : m_World(_World), m_Generation(NextGlGeneration()), m_Textures(m_Generation), m_Meshes(m_Generation), m_Targets(m_Generation),
      m_Shaders(m_Generation)
{
    // Thrown before any shared state is touched. The destructor does not run for a half-built
    // object, so the running renderer stays registered.
    if (s_Current) throw EngineError("a second GL renderer was made while one is running");
    s_Current = this;
    GpuResources::SetBackendAlive(true);
    ShaderGlobals::Clear();
    RenderDevice::SetCurrent(this);
    glGenVertexArrays(1, &m_EmptyVertexArray);

    // Read when no shadow map is drawn: everything lit.
    glGenTextures(1, &m_NoShadowTexture);
    glBindTexture(GL_TEXTURE_2D, m_NoShadowTexture);
    const float one = 1.0f;
    // One texel of depth 1 with a less-or-equal comparison: a reference depth of 0.7 passes, as
    // 0.7 <= 1, and reads as lit. The filters are set because the default one expects mipmaps,
    // without which the texture would be incomplete.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, 1, 1, 0, GL_DEPTH_COMPONENT, GL_FLOAT, &one);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // A multisampled screen takes no framebuffer copies.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL_SAMPLES describes the bound framebuffer, hence the binding of 0 just before. PresentFrame
    // uses the count to choose between copying and drawing.
    glGetIntegerv(GL_SAMPLES, &m_ScreenSamples);
    // Last, so that hooks get a renderer that is ready to use. A hook must not add further hooks,
    // as that could invalidate this loop.
    for (const auto& hook : CreationHooks()) hook(*this);
}

// GL ignores the name 0 in deletions, so objects that were not created need no check. The caches
// are members and are destroyed after this body, when the backend is already marked as gone.
GlRenderer::~GlRenderer()
{
    glDeleteVertexArrays(1, &m_EmptyVertexArray);
    glDeleteTextures(1, &m_NoShadowTexture);
    glDeleteTextures(1, &m_ShadowTexture);
    glDeleteFramebuffers(1, &m_ShadowFramebuffer);
    for (auto& [name, texture] : m_DefaultTextures) glDeleteTextures(1, &texture);
    if (RenderDevice::Current() == this) RenderDevice::SetCurrent(nullptr);
    GpuResources::SetBackendAlive(false);
    s_Current = nullptr;
}

std::string GlRenderer::DriverName()
{
    // Null when no context is current, which gives an empty name and makes DriverDrawsInSoftware
    // answer false.
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool GlRenderer::DriverDrawsInSoftware()
{
    const std::string name = DriverName();
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"}) {
        if (name.find(software) != std::string::npos) return true;
    }
    return false;
}

GlRenderer* GlRenderer::Current() { return s_Current; }

void GlRenderer::AddCreationHook(std::function<void(GlRenderer&)> _Hook) { CreationHooks().push_back(std::move(_Hook)); }

void GlRenderer::AddOverlay(Overlay _Overlay) { m_Overlays.push_back(std::move(_Overlay)); }

void GlRenderer::CountDrawCall(int64_t _Triangles)
{
    ++m_Stats.drawCalls;
    NoteTargetOfPass();
    // Draws outside a pass count in the frame's totals only; there may be no last pass to add them
    // to.
    if (m_PassOpen) ++m_Stats.passes.back().drawCalls;
    m_Stats.triangles += _Triangles;
}

void GlRenderer::CollectReleased()
{
    for (const GpuResources::Released& released : GpuResources::TakeReleased()) {
        switch (released.kind) {
        case GpuResources::Kind::TEXTURE: m_Textures.Release(released.handle); break;
        case GpuResources::Kind::MESH: m_Meshes.Release(released.handle); break;
        case GpuResources::Kind::RENDER_TARGET: m_Targets.Release(released.handle); break;
        case GpuResources::Kind::SHADER: m_Shaders.Release(released.handle); break;
        }
    }
}

RenderItems& GlRenderer::TakeItemList()
{
    // The lists work as a stack, with m_ItemListsUsed as its height: with one list in use, a
    // nested request gets index 1 and the height becomes 2. Lists are kept for reuse, and being
    // held by pointer they stay put when the vector grows. Each one taken must be given back, the
    // latest first.
    if (m_ItemListsUsed == m_ItemLists.size()) m_ItemLists.push_back(std::make_unique<RenderItems>());
    return *m_ItemLists[m_ItemListsUsed++];
}

void GlRenderer::GiveBackItemList() { --m_ItemListsUsed; }

void GlRenderer::RenderFrame(int _Width, int _Height)
{
    m_Stats = {};
    m_CountingSeconds = 0.0;
    m_ItemListsUsed = 0;
    CollectReleased();
    RenderTexture::CollectTemporaries();
    // A window of size zero becomes 1 x 1, which also keeps the divisions in DrawScreenTextures
    // valid.
    m_ScreenWidth = std::max(1, _Width);
    m_ScreenHeight = std::max(1, _Height);

    const std::vector<Camera*> cameras = Camera::GetAllCameras();
    // The first camera without a target texture decides multisampling and smoothing for the whole
    // frame; with no such camera both are off.
    const Camera* firstOnScreen = nullptr;
    for (const Camera* camera : cameras) {
        if (!camera->GetTargetTexture()) {
            firstOnScreen = camera;
            break;
        }
    }
    const GlTargets::Frame& frame = m_Targets.PrepareFrame(m_ScreenWidth, m_ScreenHeight, firstOnScreen && firstOnScreen->m_AllowMsaa ? c_MsaaSamples : 0);
    // Tests the sample count the frame really has, not the one asked for, so a camera allowing
    // both gets smoothing only when the frame is not multisampled.
    m_SmoothFrame = firstOnScreen && firstOnScreen->m_Fxaa && frame.samples <= 1;
    BindTarget(nullptr);
    // Clearing obeys the write masks, and the overlay loop below leaves depth writes off. Without
    // this reset the next frame would keep its old depth.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    for (Camera* camera : cameras) DrawCamera(*camera, nullptr);

    PresentFrame();
    for (const Overlay& overlay : m_Overlays) {
        // Repeated for each overlay, since the one before may have left other GL state behind.
        BindScreen();
        BeginPass("interface");
        glDepthMask(GL_FALSE);
        overlay(m_ScreenWidth, m_ScreenHeight);
    }
    DrawScreenTextures();
    EndPass();
    // Unbound so that a later index buffer binding cannot change the vertex array drawn last.
    glBindVertexArray(0);
    glFlush();
    m_Stats.meshes = m_Meshes.GetCount();
    m_Stats.textures = m_Textures.GetCount();
    m_Stats.targets = m_Targets.GetCount();
    m_LastStats = m_Stats;
    m_LastCountingSeconds = m_CountingSeconds;
    // The query list can be longer than this frame's passes: of 8 queries with 5 passes, the first
    // 5 are kept.
    if (m_CanTimePasses) m_LastPassQueries.assign(m_PassQueries.begin(), m_PassQueries.begin() + static_cast<std::ptrdiff_t>(m_LastStats.passes.size()));
}

void GlRenderer::PresentFrame()
{
    const GlTargets::Frame& frame = m_Targets.GetFrame();
    BeginPass("frame onto the screen");
    // A plain copy needs equal sizes, a single sample on both sides and no smoothing; otherwise
    // the frame goes through m_Resolved and is drawn.
    if (!m_SmoothFrame && frame.samples <= 1 && m_ScreenSamples <= 1 && frame.width == m_ScreenWidth && frame.height == m_ScreenHeight) {
        // As it is: a copy, no drawing.
        GlFrame::CopyPixels(frame.framebuffer, 0, frame.width, frame.height, GL_COLOR_BUFFER_BIT);
        CountCopy(frame.width, frame.height);
        BindScreen();
        m_TargetWidth = m_ScreenWidth;
        m_TargetHeight = m_ScreenHeight;
        return;
    }
    // Onto a multisampled screen, from a multisampled frame, or smoothed: by drawing (copies
    // cannot go between different sample counts). A multisampled frame resolves first.
    if (!m_Resolved || m_Resolved->GetWidth() != frame.width || m_Resolved->GetHeight() != frame.height) {
        // Kept between frames and made anew only when the frame's size changes.
        m_Resolved = std::make_shared<RenderTexture>(frame.width, frame.height, 0);
        m_Resolved->SetName("Finished frame");
    }
    GlFrame::CopyPixels(frame.framebuffer, m_Targets.Get(*m_Resolved).framebuffer, frame.width, frame.height, GL_COLOR_BUFFER_BIT);
    CountCopy(frame.width, frame.height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_ScreenWidth, m_ScreenHeight);
    m_TargetWidth = m_ScreenWidth;
    m_TargetHeight = m_ScreenHeight;
    // Set each time, because the texture outlives the frame while smoothing can change from one
    // frame to the next.
    m_Resolved->SetFilter(m_SmoothFrame ? FilterMode::BILINEAR : FilterMode::POINT);
    DrawFullScreen(m_SmoothFrame ? m_Shaders.GetSmooth() : m_Shaders.GetCopy(), nullptr, m_Resolved.get(), nullptr);
}

void GlRenderer::BindScreen()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_ScreenWidth, m_ScreenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawScreenTextures()
{
    if (m_ScreenTextures.empty()) return;
    BindScreen();
    BeginPass("textures on the screen");
    const GlPassProgram& program = m_Shaders.GetScreenTexture();
    program.program->Use();
    for (const ScreenTexture& shown : m_ScreenTextures) {
        // Turns pixels into clip space, offset in xy and size in zw. On an 800 x 600 screen the
        // rectangle (200, 150, 400, 300) gives (-0.5, -0.5, 1, 1).
        const Vector4 rect(shown.rect.x / static_cast<float>(m_ScreenWidth) * 2.0f - 1.0f, shown.rect.y / static_cast<float>(m_ScreenHeight) * 2.0f - 1.0f,
                           shown.rect.z / static_cast<float>(m_ScreenWidth) * 2.0f, shown.rect.w / static_cast<float>(m_ScreenHeight) * 2.0f);
        program.program->SetVector4("u_Rect", glm::value_ptr(rect));
        BindTexture(0, MaterialTexture(shown.texture), "black");
        program.program->SetInt("_MainTex", 0);
        glBindVertexArray(m_EmptyVertexArray);
        // Six vertices without any buffers, two triangles per texture, which is the 2 counted
        // below.
        glDrawArrays(GL_TRIANGLES, 0, 6);
        CountDrawCall(2);
    }
    // The queue lasts for one frame; a texture that should stay on the screen has to be queued
    // again.
    m_ScreenTextures.clear();
}

void GlRenderer::Finish()
{
    // Waits until the GPU has completed all commands, so the pass times are read after the work
    // they measure.
    glFinish();
    ReadPassTimes();
}

static void FlipRows(std::vector<uint8_t>& _Pixels, int _Width, int _Height)
{
    const size_t rowBytes = static_cast<size_t>(_Width) * 4u;
    // GL returns the bottom row first. Rows are swapped in pairs up to the middle: with height 5,
    // rows 0 and 4, then 1 and 3, while row 2 stays.
    for (int row = 0; row < _Height / 2; ++row) {
        std::swap_ranges(_Pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(row) * rowBytes),
                         _Pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(row + 1) * rowBytes),
                         _Pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(_Height - 1 - row) * rowBytes));
    }
}

std::shared_ptr<Texture> GlRenderer::ReadFrame(int _Width, int _Height) const
{
    std::vector<uint8_t> pixels(static_cast<size_t>(_Width) * static_cast<size_t>(_Height) * 4u);
    // Reads the screen's framebuffer, so call it before the buffers are swapped, after which the
    // contents may be undefined.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _Width, _Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    FlipRows(pixels, _Width, _Height);
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255; // the screen has no transparency
    return std::make_shared<Texture>(_Width, _Height, std::move(pixels));
}

std::shared_ptr<Texture> GlRenderer::ReadTarget(const RenderTexture& _Target)
{
    const GlTargets::Target& target = m_Targets.Get(_Target);
    std::vector<uint8_t> pixels(static_cast<size_t>(target.width) * static_cast<size_t>(target.height) * 4u);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    FlipRows(pixels, target.width, target.height);
    // Unlike ReadFrame, this keeps the target's alpha as it was read.
    return std::make_shared<Texture>(target.width, target.height, std::move(pixels));
}


void GlRenderer::BindTarget(const RenderTexture* _Target)
{
    // Null selects the offscreen frame, not the screen; BindScreen is for that. The stored target
    // size changes together with the viewport, so the two agree.
    uint32_t framebuffer;
    if (_Target) {
        const GlTargets::Target& target = m_Targets.Get(*_Target);
        framebuffer = target.framebuffer;
        m_TargetWidth = target.width;
        m_TargetHeight = target.height;
    } else {
        const GlTargets::Frame& frame = m_Targets.GetFrame();
        framebuffer = frame.framebuffer;
        m_TargetWidth = frame.width;
        m_TargetHeight = frame.height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, m_TargetWidth, m_TargetHeight);
}

} // namespace Engine
