// Command lists run at their camera events, blits, and textures drawn over the frame.

#include "platform/gl/GlFrame.h"
#include "platform/core/Runtime.h"
#include "platform/gl/GlHeaders.h"
#include "platform/render/Camera.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/RenderItems.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"

#include <algorithm>

namespace Engine {

void GlRenderer::RunCommandBuffers(View& _View, int _Event)
{
    const auto& buffers = _View.camera->GetCommandBuffers(static_cast<CameraEvent>(_Event));
    if (buffers.empty()) return;
    auto resolve = [&](const RenderTargetId& _Id, bool& _Valid) -> const RenderTexture* {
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
    };
    // Copied: a command may change the camera's lists.
    const std::vector<std::shared_ptr<CommandBuffer>> copy = buffers;
    for (const auto& buffer : copy) {
        for (const CommandBuffer::Command& command : buffer->GetCommands()) {
            bool valid = true;
            switch (command.op) {
            case CommandBuffer::Op::GET_TEMPORARY: {
                const int width = command.width < 0 ? _View.width / -command.width : command.width;
                const int height = command.height < 0 ? _View.height / -command.height : command.height;
                if (auto existing = _View.temporaries.find(command.name); existing != _View.temporaries.end()) RenderTexture::ReleaseTemporary(existing->second);
                _View.temporaries[command.name] = RenderTexture::GetTemporary(width, height, command.depthBits, command.format, command.filter);
                break;
            }
            case CommandBuffer::Op::RELEASE_TEMPORARY:
                if (auto existing = _View.temporaries.find(command.name); existing != _View.temporaries.end()) {
                    RenderTexture::ReleaseTemporary(existing->second);
                    _View.temporaries.erase(existing);
                }
                break;
            case CommandBuffer::Op::SET_TARGET: {
                const RenderTexture* target = resolve(command.target, valid);
                if (valid) BindTarget(target);
                break;
            }
            case CommandBuffer::Op::CLEAR: {
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                glDepthMask(GL_TRUE);
                glClearColor(command.color.r, command.color.g, command.color.b, command.color.a);
                GLbitfield bits = 0;
                if (command.clearColor) bits |= GL_COLOR_BUFFER_BIT;
                if (command.clearDepth) bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
                if (bits) glClear(bits);
                break;
            }
            case CommandBuffer::Op::DRAW_RENDERER:
            case CommandBuffer::Op::DRAW_MESH: {
                const Material* material = command.material.get();
                if (!material || !material->GetShader()) break;
                DrawItem item;
                RenderItems* items = nullptr;
                if (command.op == CommandBuffer::Op::DRAW_MESH) {
                    if (!command.mesh) break;
                    item.mesh = m_Meshes.Get(*command.mesh);
                    item.objectToWorld = command.matrix;
                } else {
                    Renderer* renderer = command.renderer.Get();
                    if (!renderer) break;
                    items = &TakeItemList();
                    items->Begin(_View.info, RenderItems::Purpose::COMMAND);
                    items->Collect(*renderer);
                    // The renderer's first piece: a mesh (the command names its sub-mesh) or built geometry.
                    if (!items->GetItems().empty()) {
                        const RenderItem& first = items->GetItems().front();
                        if (first.mesh) {
                            item.mesh = m_Meshes.Get(*first.mesh);
                            item.objectToWorld = first.objectToWorld;
                        } else {
                            item.geometry = first.geometry;
                        }
                    }
                    item.renderer = renderer;
                    item.receiveShadows = renderer->m_ReceiveShadows;
                }
                if (item.mesh || item.geometry) {
                    item.subMesh = command.subMesh;
                    item.mirrored = glm::determinant(item.objectToWorld) < 0.0f;
                    const Shader* shader = material->GetShader().get();
                    if (command.pass >= 0) {
                        DrawOne(_View, item, material, shader, command.pass);
                    } else {
                        for (int pass = 0; pass < shader->GetPassCount(); ++pass) DrawOne(_View, item, material, shader, pass);
                    }
                }
                if (items) GiveBackItemList();
                break;
            }
            case CommandBuffer::Op::SET_GLOBAL_TEXTURE: {
                if (command.source.GetKind() == RenderTargetId::Kind::TEMPORARY) {
                    const auto found = _View.temporaries.find(command.source.GetName());
                    if (found != _View.temporaries.end()) ShaderGlobals::SetTexture(command.name, MaterialTexture(found->second));
                    else GlFrame::WarnOnce("command list: no temporary target named " + command.source.GetName());
                } else if (command.source.GetKind() == RenderTargetId::Kind::TEXTURE) {
                    ShaderGlobals::SetTexture(command.name, MaterialTexture(command.source.GetTexture()));
                } else {
                    GlFrame::WarnOnce("command list " + buffer->GetName() + ": the camera's own target cannot be read as a texture");
                }
                break;
            }
            case CommandBuffer::Op::SET_GLOBAL_VECTOR: ShaderGlobals::SetVector(command.name, command.color); break;
            case CommandBuffer::Op::BLIT: {
                bool sourceValid = true;
                const RenderTexture* source = resolve(command.source, sourceValid);
                const RenderTexture* target = resolve(command.target, valid);
                if (!valid || !sourceValid) break;
                if (!source) {
                    GlFrame::WarnOnce("command list " + buffer->GetName() + ": the camera's own target cannot be read as a texture");
                    break;
                }
                Blit(source, target ? target : _View.cameraTarget, command.material.get(), command.pass);
                break;
            }
            }
        }
        BindTarget(_View.cameraTarget);
    }
}

void GlRenderer::DrawFullScreen(const GlPassProgram& _Program, const Material* _Material, const RenderTexture* _Source, const ShaderPass* _State)
{
    ShaderPass state = _State ? *_State : ShaderPass{};
    // Blits cover the target whatever its depth holds.
    state.zTest = DepthTest::ALWAYS;
    state.zWrite = false;
    state.cull = CullMode::OFF;
    ApplyPassState(&state, false);
    _Program.program->Use();
    m_BlitSource = _Source;
    SetUniforms(_Program, _Material, nullptr, Matrix4x4(1.0f), false);
    m_BlitSource = nullptr;
    glBindVertexArray(m_EmptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    CountDrawCall(1);
}

void GlRenderer::Blit(const RenderTexture* _Source, const RenderTexture* _Destination, const Material* _Material, int _Pass)
{
    if (m_Targets.GetFrame().framebuffer == 0) m_Targets.PrepareFrame(std::max(1, m_Runtime.GetScreenWidth()), std::max(1, m_Runtime.GetScreenHeight()), 0);
    // No destination: the camera's final picture while one is drawn, else the frame.
    const RenderTexture* destination = _Destination;
    if (!destination && m_CurrentView) destination = m_CurrentView->finalTarget;
    if (_Source && _Source == destination) {
        GlFrame::WarnOnce("a blit from a target into itself was skipped");
        return;
    }
    BindTarget(destination);
    const Shader* shader = _Material ? _Material->GetShader().get() : nullptr;
    if (!shader) {
        DrawFullScreen(m_Shaders.GetCopy(), nullptr, _Source, nullptr);
        return;
    }
    const int first = _Pass < 0 ? 0 : _Pass;
    const int last = _Pass < 0 ? shader->GetPassCount() - 1 : _Pass;
    for (int pass = first; pass <= last; ++pass) {
        const GlPassProgram& program = m_Shaders.Get(*shader, pass);
        DrawFullScreen(program, _Material, _Source, program.failed ? nullptr : &shader->GetPasses()[static_cast<size_t>(pass)]);
    }
}

void GlRenderer::DrawTexture(const Vector4& _ScreenRect, std::shared_ptr<RenderTexture> _Texture)
{
    m_ScreenTextures.push_back({_ScreenRect, std::move(_Texture)});
}

} // namespace Engine
