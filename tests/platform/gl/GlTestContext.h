#pragma once
// GL tests: an offscreen context (skipping the test, saying why, only when no context can be
// made at all), and a fixture that draws the runtime's scene with a real renderer.

#include "platform/app/OffscreenContext.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Texture.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TestSupport {

inline std::unique_ptr<Engine::OffscreenContext> MakeGlContext(int _Width, int _Height, std::string& _Why)
{
    return Engine::OffscreenContext::Create(_Width, _Height, &_Why);
}

// The pixel at (x, y) from the bottom-left, as 0..255 values.
inline Engine::Vector4 PixelAt(const Engine::Texture& _Frame, int _X, int _Y)
{
    const size_t at = (static_cast<size_t>(_Frame.GetHeight() - 1 - _Y) * static_cast<size_t>(_Frame.GetWidth()) + static_cast<size_t>(_X)) * 4u;
    const auto& pixels = _Frame.GetPixels();
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

class GlSceneFixture : public RuntimeFixture {
protected:
    static constexpr int c_Width = 96;
    static constexpr int c_Height = 96;

    void SetUp() override
    {
        RuntimeFixture::SetUp();
        StartGl();
    }
    // After StartRuntime with other assets: a renderer for the new runtime.
    void StartGl()
    {
        m_Renderer.reset();
        if (!m_Context) {
            std::string why;
            m_Context = MakeGlContext(c_Width, c_Height, why);
            if (!m_Context) GTEST_SKIP() << "no GL context: " << why;
        }
        m_Runtime->GetWorld().SetScreenSize(c_Width, c_Height);
        m_Renderer = std::make_unique<Engine::GlRenderer>(m_Runtime->GetWorld());
        m_Runtime->SetRenderCallback([this] { m_Renderer->RenderFrame(c_Width, c_Height); });
    }
    void TearDown() override
    {
        if (m_Runtime) m_Runtime->SetRenderCallback({});
        m_Renderer.reset();
        RuntimeFixture::TearDown();
        m_Context.reset();
    }
    // Runs frames (rendering each) and reads the last one.
    std::shared_ptr<Engine::Texture> Draw(int _Frames = 1)
    {
        RunFrames(_Frames);
        return m_Renderer->ReadFrame(c_Width, c_Height);
    }
    static Engine::Vector4 Pixel(const Engine::Texture& _Frame, int _X, int _Y) { return PixelAt(_Frame, _X, _Y); }

    std::unique_ptr<Engine::OffscreenContext> m_Context;
    std::unique_ptr<Engine::GlRenderer> m_Renderer;
};

} // namespace TestSupport

#define FORGE_REQUIRE_GL(Context, Width, Height)                                    \
    std::string forgeGlWhy;                                                          \
    auto Context = ::TestSupport::MakeGlContext(Width, Height, forgeGlWhy);          \
    if (!Context) GTEST_SKIP() << "no GL context: " << forgeGlWhy
