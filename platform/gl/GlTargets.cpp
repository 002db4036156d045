/*
 * Makes and keeps the framebuffers that are drawn into. Targets for RenderTextures sit in slots,
 * found through the handle in the texture's GpuCopy, and are created by the first Get. Beside them
 * stand one frame buffer, multisampled on request, and one depth texture, both kept between calls
 * and given new storage only when their size or sample count changes. This class owns the GL names
 * it hands out, so callers must not delete them, and a GL context must be current from constructor
 * to destructor.
 */
#include "platform/gl/GlTargets.h"
#include "platform/gl/GlHeaders.h"
#include "platform/log/Log.h"
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Engine {

GlTargets::GlTargets(uint32_t _Generation) : m_Slots(_Generation)
{
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    m_MaxSamples = samples;
    GLint extensions = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    // GL 3 and later list extensions one by one through glGetStringi. Either of the two names is
    // enough to let Create use half-float colour.
    for (GLint i = 0; i < extensions; ++i) {
        const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name && (std::strcmp(name, "GL_EXT_color_buffer_float") == 0 || std::strcmp(name, "GL_EXT_color_buffer_half_float") == 0)) m_HalfFloats = true;
    }
}

// Clears the names after deleting, so freeing the same Target again would only delete name 0,
// which GL ignores.
void GlTargets::Free(Target& _Target)
{
    glDeleteFramebuffers(1, &_Target.framebuffer);
    glDeleteTextures(1, &_Target.color);
    if (_Target.depth) glDeleteRenderbuffers(1, &_Target.depth);
    _Target = {};
}

GlTargets::~GlTargets()
{
    m_Slots.ForEach([](Target& _Target) { Free(_Target); });
    // Names still 0, because the frame or depth texture was not asked for, are ignored by the
    // delete calls.
    glDeleteFramebuffers(1, &m_Frame.framebuffer);
    glDeleteRenderbuffers(1, &m_Frame.color);
    glDeleteRenderbuffers(1, &m_Frame.depth);
    glDeleteFramebuffers(1, &m_DepthFramebuffer);
    glDeleteTextures(1, &m_DepthTexture);
}

void GlTargets::Release(uint32_t _Handle)
{
    if (auto target = m_Slots.Remove(_Handle)) Free(*target);
}

// Create has to pick the attachment point by the same limit: 16 bits give depth alone, 24 or 32
// give 24-bit depth with stencil.
static GLenum DepthFormat(int _Bits) { return _Bits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8; }

// Making framebuffers binds them; whoever was drawing goes on drawing where they were.
class FramebufferKeeper {
public:
    // Reads the texture bound to the active unit only, so the active unit must not change while a
    // keeper lives.
    FramebufferKeeper()
    {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_Draw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &m_Read);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_Texture);
    }
    // Draw and read are put back separately, since they may differ and binding GL_FRAMEBUFFER
    // overwrites both. The renderbuffer binding is not restored.
    ~FramebufferKeeper()
    {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(m_Draw));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(m_Read));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(m_Texture));
    }

private:
    GLint m_Draw = 0;
    GLint m_Read = 0;
    GLint m_Texture = 0;
};

// Expects a fresh Target, as Get passes it: names already in it would be overwritten without being
// deleted.
void GlTargets::Create(const RenderTexture& _Texture, Target& _Target)
{
    FramebufferKeeper keeper;
    _Target.width = _Texture.GetWidth();
    _Target.height = _Texture.GetHeight();
    _Target.depthBits = _Texture.GetDepthBits();
    // Records what was made, not what was asked for: without half-float support an RGBA_HALF
    // texture gets 8 bits a channel.
    _Target.half = _Texture.GetFormat() == RenderTextureFormat::RGBA_HALF && m_HalfFloats;
    glGenFramebuffers(1, &_Target.framebuffer);
    glGenTextures(1, &_Target.color);
    glBindTexture(GL_TEXTURE_2D, _Target.color);
    if (_Target.half) glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, _Target.width, _Target.height, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    else glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _Target.width, _Target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, and GL's initial minifying filter wants mipmaps, which would make the
    // texture incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, _Target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _Target.color, 0);
    if (_Target.depthBits > 0) {
        glGenRenderbuffers(1, &_Target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _Target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, DepthFormat(_Target.depthBits), _Target.width, _Target.height);
        // A format with stencil goes to the combined attachment point, a 16-bit one to depth
        // alone.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, _Target.depthBits <= 16 ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _Target.depth);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The target is kept and returned all the same. As Create runs once per slot, the message does
    // not repeat on each Get.
    if (status != GL_FRAMEBUFFER_COMPLETE) Log::Error("render target " + _Texture.GetName() + " is incomplete (GL status " + std::to_string(status) + ")");
}

// Size, depth and format are read only when the slot is made; after that the slot is returned as
// it is until Release.
const GlTargets::Target& GlTargets::Get(const RenderTexture& _Texture)
{
    GpuCopy& copy = GpuCopy::Of(_Texture);
    Target* target = m_Slots.Find(copy.handle);
    if (!target) {
        // Add first, then fill in place: slots do not move, so the returned reference stays good
        // until the slot is released.
        copy.handle = m_Slots.Add(Target{});
        target = m_Slots.Find(copy.handle);
        Create(_Texture, *target);
    }
    return *target;
}

const GlTargets::Frame& GlTargets::PrepareFrame(int _Width, int _Height, int _Samples)
{
    // Limited before the comparison below, so asking for 8 where 4 is the most matches the stored
    // 4 and does not rebuild each time. 0 and 1 both become 0, which means plain storage without
    // multisampling.
    const int samples = _Samples > 1 ? std::min(_Samples, m_MaxSamples) : 0;
    if (m_Frame.framebuffer && m_Frame.width == _Width && m_Frame.height == _Height && m_Frame.samples == samples) return m_Frame;
    // The names are made once; a new size or sample count only replaces the storage behind them.
    if (!m_Frame.framebuffer) {
        glGenFramebuffers(1, &m_Frame.framebuffer);
        glGenRenderbuffers(1, &m_Frame.color);
        glGenRenderbuffers(1, &m_Frame.depth);
    }
    m_Frame.width = _Width;
    m_Frame.height = _Height;
    m_Frame.samples = samples;
    glBindRenderbuffer(GL_RENDERBUFFER, m_Frame.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, _Width, _Height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Frame.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, _Width, _Height);
    // No FramebufferKeeper here: after a rebuild this framebuffer stays bound, while an unchanged
    // frame returns early and touches no binding. Callers have to bind what they need.
    glBindFramebuffer(GL_FRAMEBUFFER, m_Frame.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Frame.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_Frame.depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) Log::Error("the frame buffer is incomplete (GL status " + std::to_string(status) + ")");
    return m_Frame;
}

// Both names stay the same when the size changes; only the contents are lost.
uint32_t GlTargets::PrepareDepthTexture(int _Width, int _Height, uint32_t& _Framebuffer)
{
    if (!m_DepthTexture || m_DepthWidth != _Width || m_DepthHeight != _Height) {
        // Made inside the branch, so the usual call with an unchanged size asks GL nothing.
        FramebufferKeeper keeper;
        if (!m_DepthTexture) {
            glGenTextures(1, &m_DepthTexture);
            glGenFramebuffers(1, &m_DepthFramebuffer);
        }
        m_DepthWidth = _Width;
        m_DepthHeight = _Height;
        glBindTexture(GL_TEXTURE_2D, m_DepthTexture);
        // The same format as the depth buffer in PrepareFrame; glBlitFramebuffer copies depth only
        // between matching formats.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, _Width, _Height, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, nullptr);
        // OpenGL ES treats a depth texture read without comparison as incomplete unless its
        // filters are nearest.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, m_DepthFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, m_DepthTexture, 0);
    }
    // Set on both paths, so the caller gets the framebuffer even when nothing was rebuilt.
    _Framebuffer = m_DepthFramebuffer;
    return m_DepthTexture;
}

} // namespace Engine
