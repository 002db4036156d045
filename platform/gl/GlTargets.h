#pragma once
// Framebuffers: one per RenderTexture (colour texture, optional depth), the frame that
// cameras drawing to the screen share (multisampled when the device can), and the depth
// texture cameras hand out as "_CameraDepthTexture". Depth buffers of 24 bits carry stencil so
// that depth can be copied between any two of them.

#include "platform/gl/GlSlots.h"

#include <cstdint>

namespace Engine {

class RenderTexture;

class GlTargets {
public:
    struct Target {
        uint32_t framebuffer = 0;
        uint32_t color = 0; // texture
        uint32_t depth = 0; // renderbuffer
        int width = 0;
        int height = 0;
        int depthBits = 0;
        bool half = false;
    };
    struct Frame {
        uint32_t framebuffer = 0;
        uint32_t color = 0; // renderbuffer
        uint32_t depth = 0; // renderbuffer
        int width = 0;
        int height = 0;
        int samples = 0;
    };

    explicit GlTargets(uint32_t _Generation);
    ~GlTargets();
    GlTargets(const GlTargets&) = delete;
    GlTargets& operator=(const GlTargets&) = delete;

    // Made on first use (the bound framebuffers stay bound).
    const Target& Get(const RenderTexture& _Texture);
    void Release(uint32_t _Handle);
    size_t GetCount() const { return m_Slots.Count(); }

    // The frame of the given size and sample count (0 or 1: not multisampled).
    const Frame& PrepareFrame(int _Width, int _Height, int _Samples);
    const Frame& GetFrame() const { return m_Frame; }
    int GetMaxSamples() const { return m_MaxSamples; }

    // A depth texture of that size (24 bits with stencil) and its framebuffer.
    uint32_t PrepareDepthTexture(int _Width, int _Height, uint32_t& _Framebuffer);
    uint32_t GetDepthTexture() const { return m_DepthTexture; }

    bool CanDrawHalfFloats() const { return m_HalfFloats; }

private:
    void Create(const RenderTexture& _Texture, Target& _Target);
    static void Free(Target& _Target);

    GlSlots<Target> m_Slots;
    Frame m_Frame;
    int m_MaxSamples = 0;
    bool m_HalfFloats = false;
    uint32_t m_DepthTexture = 0;
    uint32_t m_DepthFramebuffer = 0;
    int m_DepthWidth = 0;
    int m_DepthHeight = 0;
};

} // namespace Engine
