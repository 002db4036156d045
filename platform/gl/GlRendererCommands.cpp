// Command lists run at their camera events, blits, and textures drawn over the frame.

#include "platform/gl/GlFrame.h"
#include "platform/core/World.h"
#include "platform/gl/GlHeaders.h"
#include "platform/render/Camera.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/RenderItems.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Runs a camera's recorded command lists, carries out blits and queues textures to be drawn over
// the frame. RunCommandBuffers takes the lists of one event and hands their commands to
// RunCommand, which looks up targets through the View and then changes GL state, draws geometry or
// calls Blit. Named temporaries live in the View, so a later list of the same camera can use what
// an earlier one made. Blit picks a destination and copies framebuffers where it can, else draws a
// full-screen triangle. The camera's target is bound again after each list, so a list's own target
// does not carry over.
void GlRenderer::RunCommandBuffers(View& _View, int _Event)
{
    const auto& buffers = _View.camera->GetCommandBuffers(static_cast<CameraEvent>(_Event));
    if (buffers.empty()) return;
    // Copied: a command may change the camera's lists.
    const std::vector<std::shared_ptr<CommandBuffer>> copy = buffers;
    for (const auto& buffer : copy) {
        BeginPass(buffer->GetName());
        for (const CommandBuffer::Command& command : buffer->GetCommands()) RunCommand(_View, *buffer, command);
        BindTarget(_View.cameraTarget);
    }
    // Draws after the lists count towards the camera again, not towards the last list.
    BeginPass(_View.camera->GetGameObject()->GetName());
}

// A null result has two meanings: the shared frame when _Valid is true, and a missing temporary
// when it is false. Callers must look at _Valid before using the pointer.
const RenderTexture* GlRenderer::ResolveTarget(const View& _View, const RenderTargetId& _Id, bool& _Valid) const
{
    _Valid = true;
    switch (_Id.GetKind()) {
    case RenderTargetId::Kind::CAMERA_TARGET: return _View.cameraTarget;
    case RenderTargetId::Kind::TEXTURE: return _Id.GetTexture().get();
    case RenderTargetId::Kind::TEMPORARY: {
        const auto found = _View.temporaries.find(_Id.GetName());
        if (found != _View.temporaries.end()) return found->second.get();
        GlFrame::WarnOnce("command list: no temporary target named " + _Id.GetName());
        _Valid = false;
        return nullptr;
    }
    }
    return nullptr;
}

void GlRenderer::RunCommand(View& _View, const CommandBuffer& _Buffer, const CommandBuffer::Command& _Command)
{
    bool valid = true;
    switch (_Command.op) {
    case CommandBuffer::Op::GET_TEMPORARY: {
        // A negative size is a divisor of the view's size: -2 in a view 1920 wide gives 960, and
        // -4 at 1366 gives 341, rounded down. Other values are taken as pixels.
        const int width = _Command.width < 0 ? _View.width / -_Command.width : _Command.width;
        const int height = _Command.height < 0 ? _View.height / -_Command.height : _Command.height;
        // Taking a name again replaces its entry, so the old target is released first; once
        // overwritten, nothing in the view would lead to it.
        if (auto existing = _View.temporaries.find(_Command.name); existing != _View.temporaries.end()) RenderTexture::ReleaseTemporary(existing->second);
        _View.temporaries[_Command.name] = RenderTexture::GetTemporary(width, height, _Command.depthBits, _Command.format, _Command.filter);
        break;
    }
    case CommandBuffer::Op::RELEASE_TEMPORARY:
        if (auto existing = _View.temporaries.find(_Command.name); existing != _View.temporaries.end()) {
            RenderTexture::ReleaseTemporary(existing->second);
            // DrawCamera releases whatever is still in the map at the end, so an entry left here
            // would be released twice.
            _View.temporaries.erase(existing);
        }
        break;
    case CommandBuffer::Op::SET_TARGET: {
        // An unknown name leaves the current target bound.
        const RenderTexture* target = ResolveTarget(_View, _Command.target, valid);
        if (valid) BindTarget(target);
        break;
    }
    case CommandBuffer::Op::CLEAR: {
        // An earlier draw in the list may have left these masks off, and they limit what glClear
        // writes.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClearColor(_Command.color.r, _Command.color.g, _Command.color.b, _Command.color.a);
        GLbitfield bits = 0;
        if (_Command.clearColor) bits |= GL_COLOR_BUFFER_BIT;
        if (_Command.clearDepth) bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        if (bits) glClear(bits);
        break;
    }
    case CommandBuffer::Op::DRAW_RENDERER:
    case CommandBuffer::Op::DRAW_MESH: DrawCommandGeometry(_View, _Command); break;
    case CommandBuffer::Op::SET_GLOBAL_TEXTURE: {
        if (_Command.source.GetKind() == RenderTargetId::Kind::TEMPORARY) {
            const auto found = _View.temporaries.find(_Command.source.GetName());
            if (found != _View.temporaries.end()) ShaderGlobals::SetTexture(_Command.name, MaterialTexture(found->second));
            else GlFrame::WarnOnce("command list: no temporary target named " + _Command.source.GetName());
        } else if (_Command.source.GetKind() == RenderTargetId::Kind::TEXTURE) {
            ShaderGlobals::SetTexture(_Command.name, MaterialTexture(_Command.source.GetTexture()));
        } else {
            GlFrame::WarnOnce("command list " + _Buffer.GetName() + ": the camera's own target cannot be read as a texture");
        }
        break;
    }
    case CommandBuffer::Op::SET_GLOBAL_VECTOR: ShaderGlobals::SetVector(_Command.name, _Command.color); break;
    case CommandBuffer::Op::BLIT: {
        // Each lookup sets its flag to true first, so with one shared flag a good target would
        // hide a missing source.
        bool sourceValid = true;
        const RenderTexture* source = ResolveTarget(_View, _Command.source, sourceValid);
        const RenderTexture* target = ResolveTarget(_View, _Command.target, valid);
        if (!valid || !sourceValid) break;
        // A valid but null source is usually the shared frame, which has no RenderTexture to read
        // from.
        if (!source) {
            GlFrame::WarnOnce("command list " + _Buffer.GetName() + ": the camera's own target cannot be read as a texture");
            break;
        }
        // Blit takes null as the final target. Before the image effects have run, a camera with a
        // target of its own draws into a separate picture, so cameraTarget is passed explicitly to
        // land there.
        Blit(source, target ? target : _View.cameraTarget, _Command.material.get(), _Command.pass, nullptr);
        break;
    }
    }
}

// Builds a single DrawItem from the command and draws it with the command's material, whatever
// material the renderer has. Without a material or shader nothing is drawn.
void GlRenderer::DrawCommandGeometry(View& _View, const CommandBuffer::Command& _Command)
{
    const Material* material = _Command.material.get();
    if (!material || !material->GetShader()) return;
    DrawItem item;
    RenderItems* items = nullptr;
    if (_Command.op == CommandBuffer::Op::DRAW_MESH) {
        if (!_Command.mesh) return;
        item.mesh = m_Meshes.Get(*_Command.mesh);
        item.source = _Command.mesh.get();
        item.objectToWorld = _Command.matrix;
    } else {
        Renderer* renderer = _Command.renderer.Get();
        if (!renderer) return;
        // A list of its own, because the view's list still holds the camera's items. The item may
        // point at geometry from it, so it is given back only after the draws.
        items = &TakeItemList();
        items->Begin(_View.info, RenderItems::Purpose::COMMAND);
        items->Collect(*renderer);
        // The renderer's first piece: a mesh (the command names its sub-mesh) or built geometry.
        if (!items->GetItems().empty()) {
            const RenderItem& first = items->GetItems().front();
            if (first.mesh) {
                item.mesh = m_Meshes.Get(*first.mesh);
                item.source = first.mesh;
                item.objectToWorld = first.objectToWorld;
            } else {
                item.geometry = first.geometry;
            }
        }
        item.renderer = renderer;
        item.receiveShadows = renderer->m_ReceiveShadows;
    }
    if (item.mesh || item.geometry) {
        item.subMesh = _Command.subMesh;
        // A negative determinant means the matrix turns triangles inside out, so culling must swap
        // sides. Scale (-1, 1, 1) gives -1 and counts as mirrored; (-1, -1, 1) gives 1 and does
        // not.
        item.mirrored = glm::determinant(item.objectToWorld) < 0.0f;
        const Shader* shader = material->GetShader().get();
        // A negative pass number draws all of the shader's passes in order.
        if (_Command.pass >= 0) {
            DrawOne(_View, item, material, shader, _Command.pass);
        } else {
            for (int pass = 0; pass < shader->GetPassCount(); ++pass) DrawOne(_View, item, material, shader, pass);
        }
    }
    if (items) GiveBackItemList();
}

// Works on a copy of the pass state, so the shader's own stays as it is; blending is kept from it,
// and without a state the defaults apply.
void GlRenderer::DrawFullScreen(const GlPassProgram& _Program, const Material* _Material, const RenderTexture* _Source, const ShaderPass* _State)
{
    ShaderPass state = _State ? *_State : ShaderPass{};
    // Blits cover the target whatever its depth holds.
    state.zTest = DepthTest::ALWAYS;
    state.zWrite = false;
    state.cull = CullMode::OFF;
    ApplyPassState(&state, false);
    _Program.program->Use();
    // Lets SetUniforms find the source as "_MainTex". Cleared straight after, so a later draw does
    // not pick up this picture.
    m_BlitSource = _Source;
    SetUniforms(_Program, _Material, nullptr, Matrix4x4(1.0f), false);
    m_BlitSource = nullptr;
    // No vertex data is bound: the vertex shader has to place the three corners from the vertex
    // index alone.
    glBindVertexArray(m_EmptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Widened to double before multiplying, so a large target cannot overflow an int. A negative
    // scissor count means the whole target is drawn.
    CountPixels(m_ScissorPixels >= 0.0 ? m_ScissorPixels : static_cast<double>(m_TargetWidth) * m_TargetHeight);
    CountDrawCall(1);
}

// Returns false when the pair does not qualify, and the caller must then draw instead.
bool GlRenderer::CopyWithoutDrawing(const RenderTexture* _Source, const RenderTexture* _Destination)
{
    if (!_Source) return false;
    const GlTargets::Target& from = m_Targets.Get(*_Source);
    uint32_t into = 0;
    int width = 0, height = 0;
    bool half = false;
    if (_Destination) {
        const GlTargets::Target& to = m_Targets.Get(*_Destination);
        into = to.framebuffer;
        width = to.width;
        height = to.height;
        half = to.half;
    } else {
        const GlTargets::Frame& frame = m_Targets.GetFrame();
        // Copies go into a multisampled frame only by drawing.
        if (frame.samples > 1) return false;
        into = frame.framebuffer;
        width = frame.width;
        height = frame.height;
    }
    // Only like goes into like here: a 960 x 540 source for a 1920 x 1080 target is left to the
    // shader, which can scale it.
    if (from.width != width || from.height != height || from.half != half) return false;
    GlFrame::CopyPixels(from.framebuffer, into, width, height, GL_COLOR_BUFFER_BIT);
    CountCopy(width, height);
    BindTarget(_Destination);
    return true;
}

void GlRenderer::Blit(const RenderTexture* _Source, const RenderTexture* _Destination, const Material* _Material, int _Pass, const Vector4* _Area)
{
    if (m_Targets.GetFrame().framebuffer == 0) m_Targets.PrepareFrame(std::max(1, m_World.GetScreenWidth()), std::max(1, m_World.GetScreenHeight()), 0);
    // No destination: the camera's final picture while one is drawn, else the frame.
    const RenderTexture* destination = _Destination;
    if (!destination && m_CurrentView) destination = m_CurrentView->finalTarget;
    // Compared after the default destination is filled in, so a null that turns out to be the
    // source is caught too. GL leaves reading a texture while drawing into it undefined.
    if (_Source && _Source == destination) {
        GlFrame::WarnOnce("a blit from a target into itself was skipped");
        return;
    }
    BindTarget(destination);
    // A part of the destination: whole pixels covering the area, drawn through a scissor.
    bool part = false;
    if (_Area) {
        const Vector4 area = glm::clamp(*_Area, Vector4(0.0f), Vector4(1.0f));
        // The area holds left, bottom, right and top as fractions. Rounding goes outwards: on a
        // target 101 wide, 0.25 to 0.5 becomes pixels 25 to 51.
        const int left = static_cast<int>(std::floor(area.x * static_cast<float>(m_TargetWidth)));
        const int bottom = static_cast<int>(std::floor(area.y * static_cast<float>(m_TargetHeight)));
        const int right = static_cast<int>(std::ceil(area.z * static_cast<float>(m_TargetWidth)));
        const int top = static_cast<int>(std::ceil(area.w * static_cast<float>(m_TargetHeight)));
        // An empty or reversed area draws nothing; this returns before the scissor is turned on,
        // so there is none to undo.
        if (right <= left || top <= bottom) return;
        // An area that rounds out to the whole target is not a part, which keeps the framebuffer
        // copy possible.
        part = left > 0 || bottom > 0 || right < m_TargetWidth || top < m_TargetHeight;
        if (part) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(left, bottom, right - left, top - bottom);
            m_ScissorPixels = static_cast<double>(right - left) * (top - bottom);
        }
    }
    const Shader* shader = _Material ? _Material->GetShader().get() : nullptr;
    if (!shader) {
        BeginPass("copy");
        if (part || !CopyWithoutDrawing(_Source, destination)) DrawFullScreen(m_Shaders.GetCopy(), nullptr, _Source, nullptr);
    } else {
        // With three passes, -1 runs 0 to 2 and 1 runs only itself. Every pass reads the same
        // source; none reads the result of the one before.
        const int first = _Pass < 0 ? 0 : _Pass;
        const int last = _Pass < 0 ? shader->GetPassCount() - 1 : _Pass;
        for (int pass = first; pass <= last; ++pass) {
            BeginPass(shader->GetName() + (shader->GetPassCount() > 1 ? " pass " + std::to_string(pass) : std::string()));
            const ShaderPass& state = shader->GetPasses()[static_cast<size_t>(pass)];
            // A copy that blends onto what is there must draw.
            if (state.copy && state.blend == BlendMode::OFF && !part && CopyWithoutDrawing(_Source, destination)) continue;
            const GlPassProgram& program = m_Shaders.Get(*shader, pass);
            // A program that failed is drawn with default state, without the pass's blending.
            DrawFullScreen(program, _Material, _Source, program.failed ? nullptr : &state);
        }
    }
    // A scissor left on would clip later clears and draws, and the pixel count would stay at this
    // area.
    if (part) {
        glDisable(GL_SCISSOR_TEST);
        m_ScissorPixels = -1.0;
    }
}

// Only queues: nothing is drawn here, and the shared pointer keeps the texture alive while it
// waits.
void GlRenderer::DrawTexture(const Vector4& _ScreenRect, std::shared_ptr<RenderTexture> _Texture)
{
    m_ScreenTextures.push_back({_ScreenRect, std::move(_Texture)});
}

} // namespace Engine
