#pragma once
// The GL ES 3.0 renderer: draws the scene's render data for every enabled camera in depth
// order, then the overlays (the interface) into the default framebuffer. It is made by the
// window and offscreen backends once a context is current; headless runs never make one and
// never touch GL.
//
// A camera's frame: its shadow map (the first directional light with shadows), command lists
// BEFORE_FORWARD_OPAQUE, opaque objects front to back, AFTER_FORWARD_OPAQUE (then its depth
// texture when asked for), BEFORE_FORWARD_ALPHA, transparent objects (queue above 2500) back to
// front, AFTER_FORWARD_ALPHA, BEFORE_IMAGE_EFFECTS, its image effects, AFTER_EVERYTHING. Cameras
// drawing to the screen share one frame (multisampled when the first of them allows it), so a
// later camera that clears only depth draws on top of the earlier ones.

#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlShaderCache.h"
#include "platform/gl/GlTargets.h"
#include "platform/gl/GlTextureCache.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/Graphics.h"
#include "platform/render/Shader.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Camera;
class ImageEffect;
class Light;
class Material;
class Mesh;
struct DynamicMesh;
class Renderer;
class World;
class Shader;
class Texture;
class RenderItems;
struct MaterialTexture;
struct ShaderPass;

// One pass of a frame: the drawing into one target by one part of the frame (the shadow map, a
// camera's objects, a command list, a blit, the frame onto the screen, the interface).
struct PassStats {
    std::string name;
    int width = 0; // of its target
    int height = 0;
    int drawCalls = 0;
    int copies = 0; // framebuffer copies (resolving a multisampled picture, copying depth)
    // With pass details on (GlRenderer::SetPassDetails): the pixels it rasterised (a blit: its
    // whole target; a draw: its triangles' area on the target, before the depth test) and its
    // GPU time where the device can time passes (else -1).
    double pixels = 0.0;
    double gpuSeconds = -1.0;
};

struct RenderStats {
    int drawCalls = 0;
    int64_t triangles = 0;
    std::vector<PassStats> passes;
    // GPU copies alive at the end of the frame.
    size_t meshes = 0;
    size_t textures = 0;
    size_t targets = 0;
};

class GlRenderer : public RenderDevice {
public:
    // Draws on top of the finished frame: called after every camera and image effect, each
    // frame, in the order added, with the default framebuffer bound and the viewport covering it.
    // Depth test, culling and blending are off when it starts; it may change any GL state.
    using Overlay = std::function<void(int _Width, int _Height)>;

    // Needs a current GL ES 3.0 (or WebGL 2) context.
    explicit GlRenderer(World& _World);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The renderer of the running program, or nullptr (headless runs, tests without GL).
    static GlRenderer* Current();
    // The current context's driver ("llvmpipe (LLVM 15.0.6, 256 bits)"), and whether it draws
    // on the CPU (Mesa's llvmpipe and softpipe, SwiftShader), where every pixel costs.
    static std::string DriverName();
    static bool DriverDrawsInSoftware();
    // Run by every renderer as it is made; modules that draw overlays add them from here.
    static void AddCreationHook(std::function<void(GlRenderer&)> _Hook);

    void AddOverlay(Overlay _Overlay);

    // One frame into the default framebuffer of _Width x _Height pixels.
    void RenderFrame(int _Width, int _Height);
    // Waits for the GPU to finish the frame (frame timings, screenshots).
    void Finish();
    // The default framebuffer's pixels as a picture (rows top-down).
    std::shared_ptr<Texture> ReadFrame(int _Width, int _Height) const;
    // A render target's pixels as a picture (rows top-down).
    std::shared_ptr<Texture> ReadTarget(const RenderTexture& _Target);

    GlTextureCache& GetTextures() { return m_Textures; }
    GlShaderCache& GetShaders() { return m_Shaders; }

    // Draw calls of the last finished frame, overlays included.
    const RenderStats& GetLastFrameStats() const { return m_LastStats; }
    // Overlays count their own draw calls here, and with pass details on their pixels.
    void CountDrawCall(int64_t _Triangles);
    void CountPixels(double _Pixels);
    bool CountsPixels() const { return m_PassDetails; }

    // Pixels and GPU time of every pass (GetLastFrameStats().passes), for measuring: the pixels
    // are counted on the CPU, triangle by triangle, and the GPU times (timer queries, where the
    // device has them) are read by Finish. The CPU time the counting took in the last frame is
    // GetLastCountingSeconds(), so frame figures can leave it out.
    void SetPassDetails(bool _On);
    double GetLastCountingSeconds() const { return m_LastCountingSeconds; }

    // RenderDevice
    void Blit(const RenderTexture* _Source, const RenderTexture* _Destination, const Material* _Material, int _Pass, const Vector4* _Area) override;
    void RenderCamera(Camera& _Camera, const Shader* _Replacement) override;
    void DrawTexture(const Vector4& _ScreenRect, std::shared_ptr<RenderTexture> _Texture) override;

private:
    struct Lights;
    struct View;
    struct DrawItem;

    void CollectReleased();
    // Ends the pass being drawn, if any, and starts the next one.
    void BeginPass(std::string _Name);
    void EndPass();
    // A draw or a copy in the pass being drawn: the first one sets the pass's target size.
    void NoteTargetOfPass();
    // A framebuffer copy of _Width x _Height pixels in the pass being drawn.
    void CountCopy(int _Width, int _Height);
    // The pixels an item's sub-mesh or geometry rasterises with _Pass's culling (pass details).
    void CountItemPixels(const DrawItem& _Item, const Matrix4x4& _ViewProjection, const ShaderPass* _Pass);
    void CountMeshPixels(const Mesh* _Mesh, int _SubMesh, const DynamicMesh* _Geometry, const Matrix4x4& _ObjectToWorld, bool _Mirrored,
                         const Matrix4x4& _ViewProjection, CullMode _Cull);
    void ReadPassTimes();
    void GatherLights(const Camera& _Camera, Lights& _Out) const;
    void PresentFrame();
    // The default framebuffer, whole, with depth test, culling and blending off.
    void BindScreen();
    void DrawScreenTextures();
    void DrawCamera(Camera& _Camera, const Shader* _Replacement);
    // Fills in the view of _Camera; returns the picture of its own it draws into first, if any.
    std::shared_ptr<RenderTexture> SetUpView(View& _View, Camera& _Camera, const Shader* _Replacement, bool _HasEffects);
    void ClearView(const View& _View, const RenderTexture* _OwnPicture);
    void RunImageEffects(View& _View, const std::vector<ImageEffect*>& _Effects, std::shared_ptr<RenderTexture> _Source);
    void CollectItems(View& _View);
    void DrawItems(View& _View, bool _Transparent);
    void DrawOne(View& _View, const DrawItem& _Item, const Material* _Material, const Shader* _Shader, int _Pass);
    void ApplyPassState(const ShaderPass* _Pass, bool _Mirrored);
    // A uniform the renderer sets itself (matrices, time, lights, shadows: see Common.glsl).
    void SetBuiltin(const GlUniformPlan& _Uniform, const View* _View, const Matrix4x4& _ObjectToWorld, bool _ReceiveShadows);
    void SetUniforms(const GlPassProgram& _Program, const Material* _Material, const View* _View, const Matrix4x4& _ObjectToWorld, bool _ReceiveShadows);
    void BindTexture(int _Unit, const MaterialTexture& _Texture, const std::string& _Default);
    // The light's view fitted around the camera's, for a square map of _Resolution texels.
    struct ShadowFit {
        Matrix4x4 viewProjection{1.0f};
        float texel = 0.0f;      // world size of one texel
        float depthRange = 1.0f; // world depth the map covers
    };
    void RenderShadowMap(View& _View);
    void PrepareShadowTarget(int _Resolution);
    static ShadowFit FitShadowMap(const Camera& _Camera, const Light& _Light, int _Resolution);
    void DrawShadowCasters(const View& _View, uint32_t _CasterMask, const Matrix4x4& _LightViewProjection);
    void PrepareDepthTexture(View& _View);
    void RunCommandBuffers(View& _View, int _Event);
    void RunCommand(View& _View, const CommandBuffer& _Buffer, const CommandBuffer::Command& _Command);
    void DrawCommandGeometry(View& _View, const CommandBuffer::Command& _Command);
    // A command's target; _Valid false (warned once) for a temporary that does not exist.
    const RenderTexture* ResolveTarget(const View& _View, const RenderTargetId& _Id, bool& _Valid) const;
    // A render texture's framebuffer, or the frame's (nullptr), with the viewport covering it.
    void BindTarget(const RenderTexture* _Target);
    void DrawFullScreen(const GlPassProgram& _Program, const Material* _Material, const RenderTexture* _Source, const ShaderPass* _State);
    // A pass that only copies its source, by a framebuffer copy where the two can take one.
    bool CopyWithoutDrawing(const RenderTexture* _Source, const RenderTexture* _Destination);
    uint32_t DefaultTexture(const std::string& _Name);
    RenderItems& TakeItemList();
    void GiveBackItemList();

    World& m_World;
    uint32_t m_Generation;
    GlTextureCache m_Textures;
    GlMeshCache m_Meshes;
    GlTargets m_Targets;
    GlShaderCache m_Shaders;
    std::vector<Overlay> m_Overlays;
    RenderStats m_Stats;
    RenderStats m_LastStats;
    bool m_PassOpen = false;
    bool m_PassDetails = false;
    bool m_CanTimePasses = false;
    std::vector<uint32_t> m_PassQueries;       // one per pass of the frame being drawn, reused
    std::vector<uint32_t> m_LastPassQueries;   // of the last finished frame, read by Finish
    double m_CountingSeconds = 0.0;
    double m_LastCountingSeconds = 0.0;

    int m_ScreenSamples = 0;
    bool m_SmoothFrame = false; // FXAA as the frame goes onto the screen
    int m_ScreenWidth = 0;
    int m_ScreenHeight = 0;
    int m_TargetWidth = 1; // of what is bound for drawing
    int m_TargetHeight = 1;
    View* m_CurrentView = nullptr;            // the camera being drawn, if any
    const RenderTexture* m_BlitSource = nullptr;  // read as "_MainTex" by the blit being drawn
    double m_ScissorPixels = -1.0;                // the part of the target a blit draws, if not all
    uint32_t m_ItemPointLights = ~0u;             // of the item being drawn (DrawItem::pointLights)
    uint32_t m_EmptyVertexArray = 0;
    uint32_t m_ShadowTexture = 0;
    uint32_t m_ShadowFramebuffer = 0;
    int m_ShadowResolution = 0;
    uint32_t m_NoShadowTexture = 0;
    std::map<std::string, uint32_t> m_DefaultTextures;
    // Item lists nest like the views that fill them (a camera drawn from another's command list).
    std::vector<std::unique_ptr<RenderItems>> m_ItemLists;
    size_t m_ItemListsUsed = 0;
    struct ScreenTexture {
        Vector4 rect;
        std::shared_ptr<RenderTexture> texture;
    };
    std::vector<ScreenTexture> m_ScreenTextures;
    std::shared_ptr<RenderTexture> m_Resolved; // the multisampled frame, resolved
};

} // namespace Engine
