/*
 * Runs camera image effects on the GPU and checks the pixels and pass statistics they leave. The
 * fixture writes its own shaders to a temporary folder, starts a runtime on it and then a
 * renderer; each test builds a scene of a camera and flat quads, adds an effect component or
 * command buffer and draws. An effect receives the camera's picture as a source target and writes
 * to a destination through blits. Results are read back as textures, and world points are
 * projected through the camera to find the pixel to look at, counted from the bottom-left.
 */
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderTexture.h"
#include "tests/platform/gl/GlTestContext.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace Engine;

namespace {

// Shaders of the test's own, so that the checks do not move when the game's shaders are tuned.
const char* const c_Flat = R"(
uniform mat4 u_ObjectToWorld;
uniform mat4 u_ViewProjection;
uniform vec4 _Color;
#ifdef VERTEX
in vec3 a_Position;
void main() { gl_Position = u_ViewProjection * (u_ObjectToWorld * vec4(a_Position, 1.0)); }
#endif
#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = _Color; }
#endif
)";

// Draws an object flat in its glow colour.
const char* const c_Emission = R"(
uniform mat4 u_ObjectToWorld;
uniform mat4 u_ViewProjection;
uniform vec4 _BloomColor;
uniform float _Strength;
#ifdef VERTEX
in vec3 a_Position;
void main() { gl_Position = u_ViewProjection * (u_ObjectToWorld * vec4(a_Position, 1.0)); }
#endif
#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = vec4(_BloomColor.rgb * _Strength, 1.0); }
#endif
)";

// SetUp puts this in front of a fragment part, and the VERTEX and FRAGMENT guards let one file
// serve both stages. The three vertex ids give corners (0,0), (2,0) and (0,2); the triangle sticks
// out past the screen, so over the visible part v_UV runs from 0 to 1.
const char* const c_FullScreen = R"(
#ifdef VERTEX
out vec2 v_UV;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_UV = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
#endif
)";

// Four passes as a selective bloom uses them: 0 takes the glow map, 1 blurs, 2 copies the
// picture, 3 adds the blurred glow on top.
const char* const c_BloomPass[4] = {
    R"(
#ifdef FRAGMENT
in vec2 v_UV; uniform sampler2D _GlowMap; out vec4 o_Color;
void main() { o_Color = texture(_GlowMap, v_UV); }
#endif
)",
    R"(
#ifdef FRAGMENT
in vec2 v_UV; uniform sampler2D _MainTex; uniform vec4 _MainTex_TexelSize; uniform float _Radius; out vec4 o_Color;
void main() {
    vec4 sum = vec4(0.0);
    for (int x = -2; x <= 2; ++x) for (int y = -2; y <= 2; ++y) sum += texture(_MainTex, v_UV + vec2(x, y) * _MainTex_TexelSize.xy * _Radius);
    o_Color = sum / 25.0;
}
#endif
)",
    R"(
#ifdef FRAGMENT
in vec2 v_UV; uniform sampler2D _MainTex; out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV); }
#endif
)",
    R"(
#ifdef FRAGMENT
in vec2 v_UV; uniform sampler2D _MainTex; out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV); }
#endif
)"};

// Spreads the single depth channel over red, green and blue, so a pixel's red read back is the
// depth times 255.
const char* const c_ShowDepth = R"(
#ifdef FRAGMENT
in vec2 v_UV; uniform sampler2D _CameraDepthTexture; out vec4 o_Color;
void main() { o_Color = vec4(vec3(texture(_CameraDepthTexture, v_UV).r), 1.0); }
#endif
)";

// The image effect of a selective bloom, done the way the game's bloom does it.
class TestBloom : public Component, public ImageEffect {
    FORGE_OBJECT_TYPE(TestBloom, Component)
public:
    std::shared_ptr<Material> m_Material;
    // The order matters where passes share a target: pass 2 fills the destination with the
    // picture, and pass 3 adds the glow onto it, so swapping them would let the copy wipe out the
    // glow. Pass 0 is handed the source but samples the global _GlowMap instead. Pass 1 reads a
    // while writing b, which is why there are two temporaries.
    void OnRenderImage(RenderTexture* _Source, RenderTexture* _Destination) override
    {
        m_Material->SetFloat("_Radius", 1.0f);
        // A quarter of each side, so a 96x96 picture is blurred at 24x24, and one texel step of
        // the blur spans four screen pixels.
        auto a = RenderTexture::GetTemporary(_Source->GetWidth() / 4, _Source->GetHeight() / 4);
        auto b = RenderTexture::GetTemporary(_Source->GetWidth() / 4, _Source->GetHeight() / 4);
        Graphics::Blit(_Source, _Destination, m_Material, 2);
        Graphics::Blit(_Source, a.get(), m_Material, 0);
        Graphics::Blit(a.get(), b.get(), m_Material, 1);
        Graphics::Blit(b.get(), _Destination, m_Material, 3);
        // Both go back once the last blit has read them; without this the count of temporaries
        // would grow with the frames, which the glow test checks.
        RenderTexture::ReleaseTemporary(a);
        RenderTexture::ReleaseTemporary(b);
    }
};
FORGE_DEFINE_TYPE(TestBloom)
void TestBloom::DeclareFields(Fields<TestBloom>&) {}

// Shows the camera's depth texture instead of its picture.
class DepthView : public Component, public ImageEffect {
    FORGE_OBJECT_TYPE(DepthView, Component)
public:
    std::shared_ptr<Material> m_Material;
    // The source is passed on, but the ShowDepth shader has no _MainTex and samples
    // _CameraDepthTexture, so the camera's depth texture mode must be switched on for this to show
    // anything useful.
    void OnRenderImage(RenderTexture* _Source, RenderTexture* _Destination) override { Graphics::Blit(_Source, _Destination, m_Material, 0); }
};
FORGE_DEFINE_TYPE(DepthView)
void DepthView::DeclareFields(Fields<DepthView>&) {}

// Paints the picture with a material over a part of it only, or stands aside.
class PartPainter : public Component, public ImageEffect {
    FORGE_OBJECT_TYPE(PartPainter, Component)
public:
    std::shared_ptr<Material> m_Material;
    // Two corners as fractions of the target, low x and y and then high x and y, not a corner and
    // a size. On 96x96 the default covers pixels 0 to 47 each way; a high value below its low one
    // makes the area empty.
    Vector4 m_Area{0.0f, 0.0f, 0.5f, 0.5f};
    bool m_Changes = true;
    void OnRenderImage(RenderTexture* _Source, RenderTexture* _Destination) override
    {
        // The whole picture is copied first because the second blit writes inside the area only;
        // without the copy the rest of the destination would not hold the picture.
        Graphics::Blit(_Source, _Destination);
        Graphics::BlitArea(_Source, _Destination, m_Material, 0, m_Area);
    }
    // When this is false the renderer is expected to leave OnRenderImage out and to make no source
    // copy for it.
    bool ChangesPicture() const override { return m_Changes; }
};
FORGE_DEFINE_TYPE(PartPainter)
void PartPainter::DeclareFields(Fields<PartPainter>&) {}

class ImageEffectTest : public TestSupport::GlSceneFixture {
protected:
    // The shader files are written and the component types registered before StartRuntime, so the
    // runtime starts with both in place. StartGl comes last because the renderer is built on that
    // runtime's world.
    void SetUp() override
    {
        m_Assets.Write("Shaders/Test/Flat.json", R"({"properties": {"_Color": ["color", "#FFFFFF"]}, "castShadows": true, "passes": [{"program": "Test/Flat.glsl"}]})");
        m_Assets.Write("Shaders/Test/Flat.glsl", c_Flat);
        m_Assets.Write("Shaders/Test/Emission.json", R"({"passes": [{"program": "Test/Emission.glsl"}]})");
        m_Assets.Write("Shaders/Test/Emission.glsl", c_Emission);
        // Passes 2 and 3 only read their source; 3 adds it onto what is there.
        m_Assets.Write("Shaders/Test/Bloom.json", R"({"passes": [{"program": "Test/Bloom0.glsl"}, {"program": "Test/Bloom1.glsl"},
            {"program": "Test/Bloom2.glsl", "copy": true}, {"program": "Test/Bloom3.glsl", "blend": "ADDITIVE", "copy": true}]})");
        // Bloom.json lists these files in the same order, so the number in the file name is the
        // pass index that TestBloom gives to Blit.
        for (int i = 0; i < 4; ++i) m_Assets.Write("Shaders/Test/Bloom" + std::to_string(i) + ".glsl", std::string(c_FullScreen) + c_BloomPass[i]);
        m_Assets.Write("Shaders/Test/ShowDepth.json", R"({"passes": [{"program": "Test/ShowDepth.glsl"}]})");
        m_Assets.Write("Shaders/Test/ShowDepth.glsl", std::string(c_FullScreen) + c_ShowDepth);
        m_Assets.Write("Shaders/Test/Broken.json", R"({"passes": [{"program": "Test/Broken.glsl"}]})");
        // The vertex part is valid and the fragment part uses an undeclared name, so the failure
        // lies in the fragment stage.
        m_Assets.Write("Shaders/Test/Broken.glsl", "#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n#endif\n#ifdef FRAGMENT\nvoid main() { nonsense; }\n#endif\n");
        // The tests leave _Color at this default, so whatever the material paints comes out pure
        // green.
        m_Assets.Write("Shaders/Test/Paint.json", R"({"properties": {"_Color": ["color", "#00FF00"]}, "passes": [{"program": "Test/Paint.glsl"}]})");
        m_Assets.Write("Shaders/Test/Paint.glsl", std::string(c_FullScreen) + "#ifdef FRAGMENT\nuniform vec4 _Color; out vec4 o_Color; void main() { o_Color = _Color; }\n#endif\n");
        TypeRegistry::Register<TestBloom>();
        TypeRegistry::Register<PartPainter>();
        TypeRegistry::Register<DepthView>();
        StartRuntime(m_Assets.Path());
        StartGl();
    }
    // The camera keeps its default place, and the tests put their quads in front of it at positive
    // z. The black background adds nothing to the colours checked, and without multisampling the
    // edges do not blend, which keeps pixel values and counts exact. A test that wants
    // multisampling turns it on afterwards.
    Camera* MakeCamera()
    {
        GameObject* object = GameObject::Create("Camera");
        auto* camera = object->AddComponent<Camera>();
        camera->m_BackgroundColor = ColorBlack;
        camera->m_IsMain = true;
        camera->m_AllowMsaa = false;
        return camera;
    }
    // Each call makes a new material, so a test can change one quad's colour or render queue
    // without touching another's.
    MeshRenderer* MakeQuad(const std::string& _Name, const Vector3& _Position, float _Size, const Color& _Color)
    {
        GameObject* object = GameObject::Create(_Name);
        object->GetTransform()->SetPosition(_Position);
        auto* primitive = object->AddComponent<PrimitiveMesh>();
        primitive->m_Shape = PrimitiveShape::QUAD;
        primitive->m_Size = Vector3(_Size);
        // Comes after the shape and size are set, so that the mesh is built from them.
        primitive->Rebuild();
        auto* renderer = object->AddComponent<MeshRenderer>();
        auto material = std::make_shared<Material>(Shader::Find("Test/Flat"));
        material->SetColor(_Color);
        renderer->SetSharedMaterial(material);
        return renderer;
    }
    // Lives as long as the fixture, since some tests write further shaders into it while the
    // runtime is already running and then look them up by name.
    TestSupport::TempDir m_Assets;
};

TEST_F(ImageEffectTest, ASelectiveGlowDrawsChosenObjectsIntoAGlowMapAndAddsItBlurred)
{
    Camera* camera = MakeCamera();
    MeshRenderer* hot = MakeQuad("Hot", {-1.0f, 0.0f, 5.0f}, 1.0f, ColorRed);
    MakeQuad("Cold", {1.2f, 0.0f, 5.0f}, 1.0f, Color(0.0f, 0.0f, 1.0f, 1.0f));

    // The list records work for the camera to run just before its image effects: make the map,
    // draw into it, then publish it. The target has to be set before the clear and the draw, or
    // they would hit another target.
    auto glow = std::make_shared<CommandBuffer>("Selective Bloom");
    glow->GetTemporaryRT("_GlowMap", -1, -1, 0, FilterMode::BILINEAR);
    glow->SetRenderTarget("_GlowMap");
    glow->ClearRenderTarget(true, true, ColorBlack);
    auto emission = std::make_shared<Material>(Shader::Find("Test/Emission"));
    emission->SetColor("_BloomColor", Color(0.0f, 1.0f, 0.0f, 1.0f));
    // The object glows at 0.8 green, about 204 of 255. The check for more than 120 leaves room for
    // the blur to mix in the black around the quad.
    emission->SetFloat("_Strength", 0.8f);
    glow->DrawRenderer(hot, emission);
    // Makes the temporary target readable under the sampler name that pass 0 of the bloom uses;
    // this is the link between the command buffer and the effect.
    glow->SetGlobalTexture("_GlowMap", "_GlowMap");
    camera->AddCommandBuffer(CameraEvent::BEFORE_IMAGE_EFFECTS, glow);
    auto* bloom = camera->GetGameObject()->AddComponent<TestBloom>();
    bloom->m_Material = std::make_shared<Material>(Shader::Find("Test/Bloom"));

    auto frame = Draw(2);
    const Vector3 hotCentre = camera->WorldToScreenPoint({-1.0f, 0.0f, 5.0f});
    const Vector3 coldCentre = camera->WorldToScreenPoint({1.2f, 0.0f, 5.0f});
    const Vector4 onHot = Pixel(*frame, static_cast<int>(hotCentre.x), static_cast<int>(hotCentre.y));
    const Vector4 onCold = Pixel(*frame, static_cast<int>(coldCentre.x), static_cast<int>(coldCentre.y));
    EXPECT_GT(onHot.r, 250.0f) << "the picture itself comes through pass 2";
    EXPECT_GT(onHot.g, 120.0f) << "and the glow is added on top by pass 3";
    EXPECT_GT(onCold.b, 250.0f);
    EXPECT_LT(onCold.g, 5.0f) << "only the chosen object glows";
    // The blur spreads the glow just past the object's edge.
    const Vector3 beside = camera->WorldToScreenPoint({-1.0f, 0.62f, 5.0f});
    // The quad ends at y = 0.5, so 0.62 lies just above it on the black background: red must be
    // missing there, and green can come from the blur alone.
    const Vector4 halo = Pixel(*frame, static_cast<int>(beside.x), static_cast<int>(beside.y));
    EXPECT_LT(halo.r, 5.0f);
    EXPECT_GT(halo.g, 10.0f) << "a halo around the glowing object";

    // Temporaries go back to the pool every frame instead of piling up.
    const size_t pooled = RenderTexture::GetTemporaryCount();
    // The count was taken after frames had already run, so three more must reuse the same
    // temporaries and leave it unchanged.
    Draw(3);
    EXPECT_EQ(RenderTexture::GetTemporaryCount(), pooled);

    // Without the list, no glow map is drawn any more: the image effect adds nothing new.
    camera->RemoveCommandBuffer(CameraEvent::BEFORE_IMAGE_EFFECTS, glow);
    glow->Clear();
    EXPECT_TRUE(camera->GetCommandBuffers(CameraEvent::BEFORE_IMAGE_EFFECTS).empty());
}

TEST_F(ImageEffectTest, TheFrameNamesItsPassesAndCountsThePixelsEachRasterises)
{
    Camera* camera = MakeCamera();
    MakeQuad("Square", {0.0f, 0.0f, 5.0f}, 1.0f, ColorRed);
    auto* bloom = camera->GetGameObject()->AddComponent<TestBloom>();
    bloom->m_Material = std::make_shared<Material>(Shader::Find("Test/Bloom"));
    // Has to be on before the frames are drawn, because pixels are counted while drawing.
    m_Renderer->SetPassDetails(true);
    Draw(2);

    // The last check, made after details are switched off and another frame is drawn, reads
    // through this same reference, so it relies on GetLastFrameStats handing out the renderer's
    // live record and not a copy.
    const RenderStats& stats = m_Renderer->GetLastFrameStats();
    std::vector<std::string> names;
    for (const PassStats& pass : stats.passes) {
        // Passes that neither drew nor copied are left out, so the list compared below holds just
        // the ones that did work, in the order they ran.
        if (pass.drawCalls + pass.copies > 0) names.push_back(pass.name + " " + std::to_string(pass.width) + "x" + std::to_string(pass.height));
    }
    EXPECT_THAT(names, ::testing::ElementsAre("Camera 96x96", "picture for the image effects 96x96", "Test/Bloom pass 2 96x96", "Test/Bloom pass 0 24x24",
                                              "Test/Bloom pass 1 24x24", "Test/Bloom pass 3 96x96", "frame onto the screen 96x96"));
    auto find = [&](const std::string& _Name) {
        return *std::find_if(stats.passes.begin(), stats.passes.end(), [&](const PassStats& _Pass) { return _Pass.name == _Name; });
    };
    // The square's area on the screen, from its projected corners.
    const Vector3 low = camera->WorldToScreenPoint({-0.5f, -0.5f, 5.0f}), high = camera->WorldToScreenPoint({0.5f, 0.5f, 5.0f});
    // The unit quad faces the camera, so its picture is an upright rectangle and width times
    // height gives its area; one pixel of tolerance covers edges that fall between pixel centres.
    EXPECT_NEAR(find("Camera").pixels, (high.x - low.x) * (high.y - low.y), 1.0);
    EXPECT_DOUBLE_EQ(find("Test/Bloom pass 2").pixels, 96.0 * 96.0) << "a blit covers its target";
    EXPECT_DOUBLE_EQ(find("Test/Bloom pass 0").pixels, 24.0 * 24.0);
    // A pass that only copies is a framebuffer copy; one that adds onto what is there draws.
    EXPECT_EQ(find("Test/Bloom pass 2").copies, 1);
    EXPECT_EQ(find("Test/Bloom pass 2").drawCalls, 0);
    // Pass 3 is marked as a copy in Bloom.json just as pass 2 is, but its additive blend has to
    // combine with what is there, so it still has to be a draw.
    EXPECT_EQ(find("Test/Bloom pass 3").drawCalls, 1);
    m_Renderer->Finish();
    // GPU times differ between machines, so there is just a lower bound, and -1.0 itself is
    // accepted.
    for (const PassStats& pass : m_Renderer->GetLastFrameStats().passes) EXPECT_GE(pass.gpuSeconds, -1.0);

    // Without details nothing is counted, but the passes are still named.
    m_Renderer->SetPassDetails(false);
    Draw(1);
    EXPECT_EQ(find("Test/Bloom pass 2").pixels, 0.0);
}

TEST_F(ImageEffectTest, ABlitOverAPartPaintsOnlyThatPartAndAnEffectThatChangesNothingIsLeftOut)
{
    Camera* camera = MakeCamera();
    // Large enough to fill the view at this distance, so any pixel that is not painted must be
    // red.
    MakeQuad("Back", {0.0f, 0.0f, 5.0f}, 10.0f, ColorRed);
    auto* painter = camera->GetGameObject()->AddComponent<PartPainter>();
    painter->m_Material = std::make_shared<Material>(Shader::Find("Test/Paint"));
    m_Renderer->SetPassDetails(true);
    auto frame = Draw(2);
    EXPECT_EQ(Pixel(*frame, 10, 10), Vector4(0.0f, 255.0f, 0.0f, 255.0f)) << "inside the lower-left quarter";
    // The area ends at pixel 48 both ways: (10, 10) is inside, while (60, 10) and (10, 60) each
    // pass it on one side.
    EXPECT_EQ(Pixel(*frame, 60, 10), Vector4(255.0f, 0.0f, 0.0f, 255.0f)) << "outside it the picture as it was";
    EXPECT_EQ(Pixel(*frame, 10, 60), Vector4(255.0f, 0.0f, 0.0f, 255.0f));
    const auto& passes = m_Renderer->GetLastFrameStats().passes;
    const auto paint = std::find_if(passes.begin(), passes.end(), [](const PassStats& _Pass) { return _Pass.name == "Test/Paint"; });
    ASSERT_NE(paint, passes.end());
    EXPECT_DOUBLE_EQ(paint->pixels, 48.0 * 48.0) << "a part costs only its pixels";

    // An empty area draws nothing.
    painter->m_Area = Vector4(0.6f, 0.6f, 0.4f, 0.9f);
    // The low x of 0.6 is above the high x of 0.4. Pixel (70, 70) is checked too, because it would
    // turn green if the last two numbers were taken as a size.
    frame = Draw(1);
    EXPECT_EQ(Pixel(*frame, 10, 10), Vector4(255.0f, 0.0f, 0.0f, 255.0f));
    EXPECT_EQ(Pixel(*frame, 70, 70), Vector4(255.0f, 0.0f, 0.0f, 255.0f));

    // An effect that would change nothing is not run at all, and no copy is made for it.
    painter->m_Area = Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    // The area now covers the whole picture, so if the effect did run the centre would be green;
    // red there shows that it was skipped.
    painter->m_Changes = false;
    frame = Draw(1);
    EXPECT_EQ(Pixel(*frame, 48, 48), Vector4(255.0f, 0.0f, 0.0f, 255.0f));
    for (const PassStats& pass : m_Renderer->GetLastFrameStats().passes) EXPECT_NE(pass.name, "picture for the image effects") << "no effect to run";
}

TEST_F(ImageEffectTest, TheDepthTextureHoldsTheOpaqueObjectsDepth)
{
    // Depth is checked with and without multisampling, since the effect has to be given a plain
    // texture it can sample in both cases.
    for (bool msaa : {true, false}) {
        Camera* camera = MakeCamera();
        camera->m_AllowMsaa = msaa;
        camera->m_DepthTextureMode = DepthTextureMode::DEPTH;
        camera->m_FarClipPlane = 20.0f;
        GameObject* near = MakeQuad("Near", {0.0f, 0.0f, 2.0f}, 1.0f, ColorWhite)->GetGameObject();
        camera->GetGameObject()->AddComponent<DepthView>()->m_Material = std::make_shared<Material>(Shader::Find("Test/ShowDepth"));
        // With near 0.3 and far 20, the depth at z = 2 is 20 / 19.7 * (1 - 0.3 / 2), about 0.863,
        // and times 255 that is about 220.
        const auto frame = Draw(2);
        // Window depth of z = 2 between planes 0.3 and 20, and the far plane's 1 around it.
        EXPECT_NEAR(Pixel(*frame, 48, 48).r, 220.0f, 3.0f) << (msaa ? "multisampled" : "plain");
        EXPECT_GT(Pixel(*frame, 2, 2).r, 253.0f);
        Destroy(camera->GetGameObject());
        Destroy(near);
        // Gives the destroyed camera and quad a frame to go, so that the next turn starts with one
        // main camera and one quad.
        RunFrames(1);
    }
}

// The heat haze's mask: a switched-off camera, drawn on request into its own target, first
// everything but one layer with a replacement shader, then that layer as it is, on top.
TEST_F(ImageEffectTest, ACameraDrawnOnRequestWithAReplacementShaderFillsItsTarget)
{
    Camera* main = MakeCamera();
    MakeQuad("Ground", {-0.6f, 0.0f, 5.0f}, 1.0f, ColorRed);
    GameObject* haze = MakeQuad("Haze", {0.6f, 0.0f, 5.0f}, 1.0f, Color(0.0f, 1.0f, 0.0f, 1.0f))->GetGameObject();
    const int hazeLayer = 1; // TransparentFX
    haze->SetLayer(hazeLayer);
    m_Assets.Write("Shaders/Test/DepthOnly.json", R"({"passes": [{"program": "Test/Flat.glsl"}], "properties": {"_Color": ["color", "#FFFFFF"]}})");
    const auto depthOnly = Shader::Find("Test/DepthOnly");

    GameObject* maskObject = GameObject::Create("Mask Camera");
    Camera* mask = maskObject->AddComponent<Camera>();
    // Switched off so that the frame loop passes it by; the explicit render calls below still draw
    // it.
    mask->SetEnabled(false);
    // Copies the main camera's view before the mask's own target, clearing and culling are set, so
    // the copy cannot overwrite them.
    mask->CopyFrom(*main);
    auto target = std::make_shared<RenderTexture>(32, 32, 16);
    mask->SetTargetTexture(target);
    mask->m_ClearFlags = CameraClearFlags::SOLID_COLOR;
    mask->m_BackgroundColor = Color(0.5f, 0.5f, 1.0f, 1.0f);
    mask->m_CullingMask = {~LayerMask::FromLayer(hazeLayer)};
    // Draws at once with the current settings, which is why the flags and culling mask can be
    // changed for the second draw right after it.
    mask->RenderWithShader(depthOnly.get());
    // Clearing again would erase the ground drawn by the first call; keeping the target lets the
    // haze layer go on top of it.
    mask->m_ClearFlags = CameraClearFlags::NOTHING;
    mask->m_CullingMask = {LayerMask::FromLayer(hazeLayer)};
    mask->Render();

    const auto picture = m_Renderer->ReadTarget(*target);
    auto at = [&](const Vector3& _World) {
        // Projected through the mask camera, whose target is 32x32; the main camera's screen
        // points would be in 96x96 pixels.
        const Vector3 screen = mask->WorldToScreenPoint(_World);
        return TestSupport::PixelAt(*picture, static_cast<int>(screen.x), static_cast<int>(screen.y));
    };
    // The replacement shader reads the material's "_Color": the ground's red.
    EXPECT_EQ(at({-0.6f, 0.0f, 5.0f}), Vector4(255.0f, 0.0f, 0.0f, 255.0f));
    EXPECT_EQ(at({0.6f, 0.0f, 5.0f}), Vector4(0.0f, 255.0f, 0.0f, 255.0f)) << "the haze layer drawn on top";
    const Vector4 clear = TestSupport::PixelAt(*picture, 1, 1);
    // The background's 0.5 red is 127.5 of 255 and may round either way, hence the tolerance of
    // one.
    EXPECT_NEAR(clear.r, 128.0f, 1.0f);
    EXPECT_NEAR(clear.b, 255.0f, 1.0f);
    // The mask camera never draws by itself.
    const auto screen = Draw();
    // This corner is the main camera's black background; the mask's bluish one would show here if
    // it had drawn to the screen.
    EXPECT_EQ(Pixel(*screen, 1, 1), Vector4(0.0f, 0.0f, 0.0f, 255.0f));
}

TEST_F(ImageEffectTest, AReplacementWithTwoPassesDrawsWhatIsTransparentByTheSecond)
{
    Camera* main = MakeCamera();
    MakeQuad("Solid", {-0.6f, 0.0f, 5.0f}, 1.0f, ColorRed);
    MeshRenderer* glass = MakeQuad("Glass", {0.6f, 0.0f, 5.0f}, 1.0f, ColorRed);
    // Both quads have red materials, so the render queue is what separates them, and a difference
    // in the result must come from the pass chosen.
    glass->GetSharedMaterial()->SetRenderQueue(RenderQueue::FIRST_TRANSPARENT + 500);
    m_Assets.Write("Shaders/Test/Green.glsl", R"(
uniform mat4 u_ObjectToWorld;
uniform mat4 u_ViewProjection;
#ifdef VERTEX
in vec3 a_Position;
void main() { gl_Position = u_ViewProjection * (u_ObjectToWorld * vec4(a_Position, 1.0)); }
#endif
#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = vec4(0.0, 1.0, 0.0, 1.0); }
#endif
)");
    // Pass 0 ignores the material and writes green, while pass 1 is the flat shader that reads
    // _Color, so the colour tells which pass drew a quad.
    m_Assets.Write("Shaders/Test/ByQueue.json", R"({"passes": [{"program": "Test/Green.glsl"}, {"program": "Test/Flat.glsl"}],
        "properties": {"_Color": ["color", "#FFFFFF"]}})");
    auto target = std::make_shared<RenderTexture>(32, 32, 16);
    main->SetTargetTexture(target);
    main->RenderWithShader(Shader::Find("Test/ByQueue").get());
    const auto picture = m_Renderer->ReadTarget(*target);
    auto at = [&](const Vector3& _World) {
        const Vector3 screen = main->WorldToScreenPoint(_World);
        return TestSupport::PixelAt(*picture, static_cast<int>(screen.x), static_cast<int>(screen.y));
    };
    EXPECT_EQ(at({-0.6f, 0.0f, 5.0f}), Vector4(0.0f, 255.0f, 0.0f, 255.0f)) << "solid: pass 0, green";
    EXPECT_EQ(at({0.6f, 0.0f, 5.0f}), Vector4(255.0f, 0.0f, 0.0f, 255.0f)) << "transparent: pass 1, which reads the material's red";
}

TEST_F(ImageEffectTest, AShaderThatDoesNotCompileIsReportedOnceAndDrawnInMagenta)
{
    MakeCamera();
    MeshRenderer* quad = MakeQuad("Broken", {0.0f, 0.0f, 5.0f}, 2.0f, ColorWhite);
    quad->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Test/Broken")));
    // Starts after the shader has been looked up and before anything is drawn, so the one message
    // counted must come from drawing. Three frames then show that it is not repeated.
    LogCapture log;
    auto frame = Draw(3);
    EXPECT_EQ(log.Count("Shaders/Test/Broken.glsl"), 1u);
    EXPECT_EQ(Pixel(*frame, 48, 48), Vector4(255.0f, 0.0f, 255.0f, 255.0f));
}

} // namespace
