/*
 * Records drawing commands for later; nothing here touches the GPU. Each recording call appends
 * one Command with its op and the values that op needs, leaving the rest at their defaults, so
 * whoever runs the list must read the op first. Call order is the order of the list: a target has
 * to be set before the clear or draws meant for it.
 */
#include "platform/render/CommandBuffer.h"
#include "platform/render/Renderer.h"

namespace Engine {

CommandBuffer::CommandBuffer(std::string _Name) : m_Name(std::move(_Name)) {}

void CommandBuffer::GetTemporaryRT(const std::string& _Name, int _Width, int _Height, int _DepthBits, FilterMode _Filter, RenderTextureFormat _Format)
{
    Command command;
    command.op = Op::GET_TEMPORARY;
    command.name = _Name;
    // Sizes are stored as given, negative ones included, because the camera's size is not known
    // while recording. At 1920 pixels wide, -4 stands for 480.
    command.width = _Width;
    command.height = _Height;
    command.depthBits = _DepthBits;
    command.filter = _Filter;
    command.format = _Format;
    m_Commands.push_back(std::move(command));
}

void CommandBuffer::ReleaseTemporaryRT(const std::string& _Name)
{
    Command command;
    command.op = Op::RELEASE_TEMPORARY;
    command.name = _Name;
    m_Commands.push_back(std::move(command));
}

void CommandBuffer::SetRenderTarget(RenderTargetId _Target)
{
    Command command;
    command.op = Op::SET_TARGET;
    command.target = std::move(_Target);
    m_Commands.push_back(std::move(command));
}

void CommandBuffer::ClearRenderTarget(bool _Depth, bool _Color, const Color& _Background)
{
    Command command;
    command.op = Op::CLEAR;
    command.clearDepth = _Depth;
    command.clearColor = _Color;
    command.color = _Background;
    m_Commands.push_back(std::move(command));
}

void CommandBuffer::DrawRenderer(Renderer* _Renderer, std::shared_ptr<Material> _Material, int _SubMesh, int _Pass)
{
    Command command;
    command.op = Op::DRAW_RENDERER;
    // Held through a Ref, while meshes and materials are held by shared_ptr and so stay alive as
    // long as the command does.
    command.renderer = _Renderer;
    command.material = std::move(_Material);
    command.subMesh = _SubMesh;
    command.pass = _Pass;
    m_Commands.push_back(std::move(command));
}

void CommandBuffer::DrawMesh(std::shared_ptr<Mesh> _Mesh, const Matrix4x4& _Matrix, std::shared_ptr<Material> _Material, int _SubMesh, int _Pass)
{
    Command command;
    command.op = Op::DRAW_MESH;
    command.mesh = std::move(_Mesh);
    // The matrix is copied now, so moving the object later does not move this draw; record again
    // for that.
    command.matrix = _Matrix;
    command.material = std::move(_Material);
    command.subMesh = _SubMesh;
    command.pass = _Pass;
    m_Commands.push_back(std::move(command));
}

void CommandBuffer::SetGlobalTexture(const std::string& _Name, RenderTargetId _Target)
{
    Command command;
    command.op = Op::SET_GLOBAL_TEXTURE;
    command.name = _Name;
    // The texture to read goes into source, not target, which stays at its default for this op.
    command.source = std::move(_Target);
    m_Commands.push_back(std::move(command));
}

void CommandBuffer::SetGlobalVector(const std::string& _Name, const Vector4& _Value)
{
    Command command;
    command.op = Op::SET_GLOBAL_VECTOR;
    command.name = _Name;
    // Vectors share the colour field with CLEAR. SetGlobalFloat with 2 arrives here as (2, 0, 0,
    // 0).
    command.color = _Value;
    m_Commands.push_back(std::move(command));
}

void CommandBuffer::Blit(RenderTargetId _Source, RenderTargetId _Target, std::shared_ptr<Material> _Material, int _Pass)
{
    Command command;
    command.op = Op::BLIT;
    command.source = std::move(_Source);
    command.target = std::move(_Target);
    // A null material is recorded as it is and means a plain copy.
    command.material = std::move(_Material);
    command.pass = _Pass;
    m_Commands.push_back(std::move(command));
}

} // namespace Engine
