#pragma once
// A command list that a camera runs at a stage of its rendering (Camera::AddCommandBuffer):
// draw chosen renderers with chosen materials into targets of their own, and hand those targets
// to later drawing as global textures. The list is recorded once and run every frame until it
// is removed from the camera.
//
//   auto glow = std::make_shared<CommandBuffer>("Selective Bloom");
//   glow->GetTemporaryRT("_GlowMap", -1, -1, 0, FilterMode::BILINEAR);   // camera-sized
//   glow->SetRenderTarget("_GlowMap");
//   glow->ClearRenderTarget(true, true, ColorBlack);
//   glow->DrawRenderer(renderer, emission);
//   glow->SetGlobalTexture("_GlowMap", "_GlowMap");
//   camera->AddCommandBuffer(CameraEvent::BEFORE_IMAGE_EFFECTS, glow);
//
// Temporaries got by a list live until it releases them or, at the latest, until its camera
// has finished the frame (image effects included), then go back to the pool.

#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"
#include "platform/render/RenderTexture.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Material;
class Mesh;
class Renderer;

// A target named in a command list.
class RenderTargetId {
public:
    enum class Kind { CAMERA_TARGET, TEXTURE, TEMPORARY };

    // What the camera draws into (its picture before image effects).
    static RenderTargetId CameraTarget() { return RenderTargetId(); }
    RenderTargetId(std::shared_ptr<RenderTexture> _Texture) : m_Kind(Kind::TEXTURE), m_Texture(std::move(_Texture)) {}
    // A temporary got by GetTemporaryRT under that name.
    RenderTargetId(std::string _Temporary) : m_Kind(Kind::TEMPORARY), m_Name(std::move(_Temporary)) {}
    RenderTargetId(const char* _Temporary) : RenderTargetId(std::string(_Temporary)) {}

    Kind GetKind() const { return m_Kind; }
    const std::string& GetName() const { return m_Name; }
    const std::shared_ptr<RenderTexture>& GetTexture() const { return m_Texture; }

private:
    RenderTargetId() = default;
    Kind m_Kind = Kind::CAMERA_TARGET;
    std::string m_Name;
    std::shared_ptr<RenderTexture> m_Texture;
};

class CommandBuffer {
public:
    enum class Op { GET_TEMPORARY, RELEASE_TEMPORARY, SET_TARGET, CLEAR, DRAW_RENDERER, DRAW_MESH, SET_GLOBAL_TEXTURE, SET_GLOBAL_VECTOR, BLIT };

    struct Command {
        Op op = Op::CLEAR;
        std::string name;               // temporary or global property
        RenderTargetId target = RenderTargetId::CameraTarget();
        RenderTargetId source = RenderTargetId::CameraTarget();
        int width = 0, height = 0, depthBits = 0;
        FilterMode filter = FilterMode::BILINEAR;
        RenderTextureFormat format = RenderTextureFormat::RGBA8;
        bool clearDepth = false, clearColor = false;
        Color color{0.0f};              // clear colour, or the global vector
        Ref<Renderer> renderer;
        std::shared_ptr<Mesh> mesh;
        Matrix4x4 matrix{1.0f};
        std::shared_ptr<Material> material;
        int subMesh = 0;
        int pass = -1;                  // -1: every pass of the shader
    };

    explicit CommandBuffer(std::string _Name = "");

    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& _Name) { m_Name = _Name; }
    // Forgets every command.
    void Clear() { m_Commands.clear(); }
    const std::vector<Command>& GetCommands() const { return m_Commands; }

    // A temporary target under a name. A negative size is the camera's pixel size divided by
    // its magnitude (-1: camera-sized, -4: a quarter).
    void GetTemporaryRT(const std::string& _Name, int _Width, int _Height, int _DepthBits = 0, FilterMode _Filter = FilterMode::BILINEAR,
                        RenderTextureFormat _Format = RenderTextureFormat::RGBA8);
    void ReleaseTemporaryRT(const std::string& _Name);
    void SetRenderTarget(RenderTargetId _Target);
    void ClearRenderTarget(bool _Depth, bool _Color, const Color& _Background);
    // Draws one sub-mesh of a renderer (skipped when it is gone by then) with the material;
    // _Pass -1 draws every pass of its shader.
    void DrawRenderer(Renderer* _Renderer, std::shared_ptr<Material> _Material, int _SubMesh = 0, int _Pass = -1);
    void DrawMesh(std::shared_ptr<Mesh> _Mesh, const Matrix4x4& _Matrix, std::shared_ptr<Material> _Material, int _SubMesh = 0, int _Pass = -1);
    // From here on, every draw's sampler of that name reads the target (unless its material
    // sets the name itself).
    void SetGlobalTexture(const std::string& _Name, RenderTargetId _Target);
    void SetGlobalVector(const std::string& _Name, const Vector4& _Value);
    void SetGlobalFloat(const std::string& _Name, float _Value) { SetGlobalVector(_Name, Vector4(_Value, 0.0f, 0.0f, 0.0f)); }
    void SetGlobalColor(const std::string& _Name, const Color& _Color) { SetGlobalVector(_Name, _Color); }
    // Draws the source through a material pass into the target (a plain copy without material).
    void Blit(RenderTargetId _Source, RenderTargetId _Target, std::shared_ptr<Material> _Material = nullptr, int _Pass = -1);

private:
    std::string m_Name;
    std::vector<Command> m_Commands;
};

} // namespace Engine
