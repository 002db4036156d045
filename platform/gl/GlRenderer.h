#pragma once
// The GL ES 3.0 renderer: draws the scene's render data for every enabled camera, in depth
// order, with shadows, command lists and image effects, then the overlays (the interface) into
// the default framebuffer. It is made by the window and offscreen backends once a context is
// current; headless runs never make one and never touch GL.

#include "platform/gl/GlTextureCache.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Runtime;
class Texture;

struct RenderStats {
    int drawCalls = 0;
    int64_t triangles = 0;
};

class GlRenderer {
public:
    // Draws on top of the finished frame: called after every camera and image effect, each
    // frame, in the order added, with the default framebuffer bound and the viewport covering it.
    // Depth test, culling and blending are off when it starts; it may change any GL state.
    using Overlay = std::function<void(int _Width, int _Height)>;

    // Needs a current GL ES 3.0 (or WebGL 2) context.
    explicit GlRenderer(Runtime& _Runtime);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The renderer of the running program, or nullptr (headless runs, tests without GL).
    static GlRenderer* Current();
    // Run by every renderer as it is made; modules that draw overlays add them from here.
    static void AddCreationHook(std::function<void(GlRenderer&)> _Hook);

    void AddOverlay(Overlay _Overlay);

    // One frame into the default framebuffer of _Width x _Height pixels.
    void RenderFrame(int _Width, int _Height);
    // Waits for the GPU to finish the frame (frame timings, screenshots).
    void Finish();
    // The default framebuffer's pixels as a picture (rows top-down).
    std::shared_ptr<Texture> ReadFrame(int _Width, int _Height) const;

    GlTextureCache& GetTextures() { return m_Textures; }

    // Draw calls of the last finished frame, overlays included.
    const RenderStats& GetLastFrameStats() const { return m_LastStats; }
    // Overlays count their own draw calls here.
    void CountDrawCall(int64_t _Triangles);

private:
    void CollectReleased();

    Runtime& m_Runtime;
    uint32_t m_Generation;
    GlTextureCache m_Textures;
    std::vector<Overlay> m_Overlays;
    RenderStats m_Stats;
    RenderStats m_LastStats;
};

} // namespace Engine
