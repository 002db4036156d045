/*
 * Draws small scenes through the real renderer and checks the colours or the draw statistics that
 * come out. A test builds a camera, shapes, materials and sometimes lights with the fixture's
 * helpers, calls Draw() and reads pixels from the picture it returns. Where a world position
 * matters, the camera's WorldToScreenPoint gives the pixel to read. A picture shows the scene as
 * it was when drawn, so after a change to a camera, light or material the test draws again and
 * compares with the earlier result. Statistics likewise belong to the last frame drawn.
 */
#include "platform/assets/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "tests/platform/gl/GlTestContext.h"

#include <sstream>

using namespace Engine;

namespace {

class SceneRenderingTest : public TestSupport::GlSceneFixture {
protected:
    // The angles are in degrees: zero looks along +z, and (90, 0, 0) looks straight down, as the
    // floor tests use it. Each camera made here is marked as the main one, so a test with two has
    // to clear m_IsMain on the second, or Camera::GetMain() has two candidates.
    Camera* MakeCamera(const Vector3& _Position, const Vector3& _Euler, const Color& _Background = ColorBlack)
    {
        GameObject* object = GameObject::Create("Camera");
        object->GetTransform()->SetPositionAndRotation(_Position, Euler(_Euler));
        auto* camera = object->AddComponent<Camera>();
        camera->m_BackgroundColor = _Background;
        camera->m_IsMain = true;
        camera->m_AllowMsaa = false; // exact pixel values
        return camera;
    }
    // Unlit, so the pixel shows the colour itself whatever lights there are, which lets Near
    // compare against it. Each call makes a new material; a test that wants several objects to
    // share one keeps the pointer.
    std::shared_ptr<Material> Flat(const Color& _Color)
    {
        auto material = std::make_shared<Material>(Shader::Find("Forge/Unlit"));
        material->SetColor(_Color);
        return material;
    }
    // The shape is left unturned, and an unturned quad shows its front to a camera looking along
    // +z. The renderer is returned so that the caller can go on to rotate the object, swap its
    // materials or stop it casting shadows.
    MeshRenderer* MakeShape(const std::string& _Name, PrimitiveShape _Shape, const Vector3& _Size, const Vector3& _Position, std::shared_ptr<Material> _Material)
    {
        GameObject* object = GameObject::Create(_Name);
        object->GetTransform()->SetPosition(_Position);
        auto* primitive = object->AddComponent<PrimitiveMesh>();
        primitive->m_Shape = _Shape;
        primitive->m_Size = _Size;
        // Shape and size are set after the component was added, so the mesh has to be built again
        // to take them on. The same holds for later changes, such as m_Segments in the reflection
        // test.
        primitive->Rebuild();
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::move(_Material));
        return renderer;
    }
};

// Scales the expected colour from 0..1 to 0..255 and compares red, green and blue, leaving alpha
// out. A difference equal to the tolerance still passes: for ColorRed a red of 252 is near, 251 is
// not.
bool Near(const Vector4& _Pixel, const Color& _Expected, float _Tolerance = 3.0f)
{
    for (int i = 0; i < 3; ++i) {
        if (std::abs(_Pixel[i] - _Expected[i] * 255.0f) > _Tolerance) return false;
    }
    return true;
}

// Gives failure messages the pixel's values. The casts cut off fractions, so 127.9 reads as 127.
std::string Describe(const Vector4& _Pixel)
{
    std::ostringstream text;
    text << "(" << static_cast<int>(_Pixel.r) << ", " << static_cast<int>(_Pixel.g) << ", " << static_cast<int>(_Pixel.b) << ")";
    return text.str();
}

TEST_F(SceneRenderingTest, AQuadFacingTheCameraCoversTheMiddleOfTheScreen)
{
    MakeCamera(VectorZero, VectorZero, ColorBlack);
    MakeShape("Quad", PrimitiveShape::QUAD, {2.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, Flat(ColorRed));
    const auto frame = Draw();
    EXPECT_TRUE(Near(Pixel(*frame, 48, 48), ColorRed)) << Describe(Pixel(*frame, 48, 48));
    // The quad spans -1 to 1 at distance 5 and leaves the corner of the screen to the background.
    EXPECT_TRUE(Near(Pixel(*frame, 2, 2), ColorBlack)) << Describe(Pixel(*frame, 2, 2));
    // The quad's corner is where the camera says it is.
    const Vector3 corner = Camera::GetMain()->WorldToScreenPoint({1.0f, 1.0f, 5.0f});
    // Two pixels inside the projected corner and two outside, so rounding at the edge itself
    // cannot decide the result.
    EXPECT_TRUE(Near(Pixel(*frame, static_cast<int>(corner.x) - 2, static_cast<int>(corner.y) - 2), ColorRed));
    EXPECT_TRUE(Near(Pixel(*frame, static_cast<int>(corner.x) + 2, static_cast<int>(corner.y) + 2), ColorBlack));
    // Seen from behind, back faces are not drawn.
    Camera::GetMain()->GetTransform()->SetPositionAndRotation({0.0f, 0.0f, 10.0f}, Euler(0.0f, 180.0f, 0.0f));
    // From z = 10, turned around, the camera is again 5 units from the quad. It would fill the
    // middle just as before if its back were drawn, so black here means it was culled.
    EXPECT_TRUE(Near(Pixel(*Draw(), 48, 48), ColorBlack));
}

TEST_F(SceneRenderingTest, FxaaSmoothsTheEdgesOfTheFrameAndLeavesFlatAreasAsTheyAre)
{
    Camera* camera = MakeCamera(VectorZero, VectorZero, ColorBlack);
    // A white square turned by 20 degrees: its edges run across the pixels in steps.
    MeshRenderer* square = MakeShape("Square", PrimitiveShape::QUAD, {2.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, Flat(ColorWhite));
    square->GetTransform()->SetRotation(Euler(0.0f, 0.0f, 20.0f));
    // Counts the pixels that are neither near black nor near white. The scene has no other
    // colours, so red alone stands for the brightness, and the limits 20 and 235 keep small
    // rounding differences out of the count.
    auto greys = [](const Texture& _Frame) {
        int count = 0;
        for (int y = 0; y < _Frame.GetHeight(); ++y) {
            for (int x = 0; x < _Frame.GetWidth(); ++x) {
                const float red = TestSupport::PixelAt(_Frame, x, y).r;
                if (red > 20.0f && red < 235.0f) ++count;
            }
        }
        return count;
    };
    // Taken before FXAA is switched on: a count of zero here shows that the greys counted later
    // come from the smoothing and not from the scene.
    const auto hard = Draw();
    EXPECT_EQ(greys(*hard), 0) << "without multisampling or FXAA every pixel is the square's or the background's";
    camera->m_Fxaa = true;
    const auto smooth = Draw();
    EXPECT_GT(greys(*smooth), 40) << "the steps along the edges are blended";
    // Compared as whole vectors and not through Near, so alpha has to stay at 255 as well.
    EXPECT_EQ(Pixel(*smooth, 48, 48), Vector4(255.0f, 255.0f, 255.0f, 255.0f)) << "inside, nothing changes";
    EXPECT_EQ(Pixel(*smooth, 2, 2), Vector4(0.0f, 0.0f, 0.0f, 255.0f));
    // With multisampling the frame is smooth already: FXAA stays out.
    camera->m_AllowMsaa = true;
    // m_Fxaa is still on here, so the camera asks for both kinds of smoothing at once.
    const auto sampled = Draw();
    EXPECT_GT(greys(*sampled), 40);
}

TEST_F(SceneRenderingTest, EachObjectIsLitByThePointLightsThatReachIt)
{
    MakeCamera({0.0f, 0.0f, 0.0f}, VectorZero, ColorBlack);
    auto lit = std::make_shared<Material>(Shader::Find("Forge/Lit"));
    // Three squares in a row; a short light in front of the right one (the second light made)
    // and another, further on, in front of nothing.
    const float xs[3] = {-1.6f, 0.0f, 1.6f};
    // Each square is one unit wide, so the middle one ends at x = 0.5. The light at x = 1.6 is 1.1
    // away from that edge sideways alone, more than its range of 1.
    for (float x : xs) MakeShape("Square", PrimitiveShape::QUAD, {1.0f, 1.0f, 0.0f}, {x, 0.0f, 6.0f}, lit);
    auto point = [](const Vector3& _Position) {
        GameObject* object = GameObject::Create("Point");
        object->GetTransform()->SetPosition(_Position);
        Light* light = object->AddComponent<Light>();
        light->m_Type = LightType::POINT;
        light->m_Range = 1.0f;
        light->m_Intensity = 3.0f;
    };
    // The far light is made first on purpose of the check: if every object simply took the first
    // light, the right square would stay dark and the test would fail.
    point({9.0f, 0.0f, 5.5f});
    point({1.6f, 0.0f, 5.5f});
    RenderSettings* settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
    // Without ambient light the squares out of reach have to come out almost black, which the
    // limit of 3 relies on.
    settings->m_AmbientIntensity = 0.0f;
    const auto frame = Draw();
    auto at = [&](float _X) {
        const Vector3 screen = Camera::GetMain()->WorldToScreenPoint({_X, 0.0f, 6.0f});
        return Pixel(*frame, static_cast<int>(screen.x), static_cast<int>(screen.y));
    };
    EXPECT_GT(at(1.6f).r, 60.0f) << "the light in front of it";
    EXPECT_LT(at(-1.6f).r, 3.0f) << "out of every light's reach";
    EXPECT_LT(at(0.0f).r, 3.0f);
}

TEST_F(SceneRenderingTest, ShadowCastersCastWithTheFacesTheirMaterialDraws)
{
    // Seven units up and looking straight down, so the floor around the roof is in view and the
    // shadow beside it can be read.
    MakeCamera({0.0f, 7.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, ColorBlack);
    auto lit = std::make_shared<Material>(Shader::Find("Forge/Lit"));
    // The floor only receives: kept out of the shadow casters, it cannot darken itself and blur
    // the comparison.
    MakeShape("Floor", PrimitiveShape::PLANE, {12.0f, 0.0f, 12.0f}, VectorZero, lit)->m_CastShadows = false;
    GameObject* sun = GameObject::Create("Sun");
    // Sixty degrees down, travelling towards +x: a roof's shadow lies on its +x side.
    sun->GetTransform()->SetRotation(Euler(60.0f, 90.0f, 0.0f));
    Light* light = sun->AddComponent<Light>();
    light->m_Shadows = LightShadows::HARD;
    light->m_ShadowDistance = 15.0f;
    light->m_ShadowResolution = 512;
    // A square roof one unit up, its front facing down, away from the light.
    MeshRenderer* roof = MakeShape("Roof", PrimitiveShape::QUAD, {1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, lit);
    roof->GetTransform()->SetRotation(Euler(-90.0f, 0.0f, 0.0f));
    Camera* camera = Camera::GetMain();
    // The light moves 0.58 units towards +x for each unit it falls, so the roof's shadow covers x
    // from about 0.08 to 1.08. Seen from 7 units up, the roof hides the floor as far as 0.58. The
    // point at 0.85 is therefore both in the shadow and visible, while -1.5 is clear of both.
    const Vector3 beside = camera->WorldToScreenPoint({0.85f, 0.0f, 0.0f}), open = camera->WorldToScreenPoint({-1.5f, 0.0f, 0.0f});
    auto brightness = [](const Vector4& _Pixel) { return _Pixel.r + _Pixel.g + _Pixel.b; };
    auto frame = Draw();
    const float inLight = brightness(Pixel(*frame, static_cast<int>(open.x), static_cast<int>(open.y)));
    // Drawn from the front only, the roof shows the light nothing but its back: no shadow.
    EXPECT_NEAR(brightness(Pixel(*frame, static_cast<int>(beside.x), static_cast<int>(beside.y))), inLight, inLight * 0.1f);
    // Two-sided, it casts.
    const auto oneSided = Shader::Find("Forge/Lit");
    // A copy of the pass list, so switching culling off leaves the Forge/Lit shader that the floor
    // still uses as it was.
    std::vector<ShaderPass> passes = oneSided->GetPasses();
    passes.front().cull = CullMode::OFF;
    auto twoSided = std::make_shared<Shader>("Test/TwoSidedLit", oneSided->GetProperties(), passes, oneSided->GetRenderQueue(), true, true);
    roof->SetSharedMaterial(std::make_shared<Material>(twoSided));
    frame = Draw();
    // Nothing here turns the ambient light down, so the shadow need not be black, only clearly
    // darker than the open floor.
    EXPECT_LT(brightness(Pixel(*frame, static_cast<int>(beside.x), static_cast<int>(beside.y))), inLight * 0.6f);
}

TEST_F(SceneRenderingTest, ASecondCameraDrawsItsLayersOnTopOfTheFirst)
{
    const int front = 11;
    Camera* main = MakeCamera(VectorZero, VectorZero, ColorBlack);
    // The two masks split the layers: this camera sees everything but layer 11, the other one sees
    // layer 11 alone, so no object is drawn by both.
    main->m_CullingMask = {~LayerMask::FromLayer(front)};
    Camera* frontCamera = MakeCamera(VectorZero, VectorZero);
    // MakeCamera marked this one as main too; the mark is taken back so that one main camera is
    // left.
    frontCamera->m_IsMain = false;
    frontCamera->m_Depth = 1.0f;
    // Clearing depth alone keeps the first camera's colours as the backdrop and forgets how near
    // the wall was. Without it the key at distance 6 would lose the depth test against the wall at
    // distance 3.
    frontCamera->m_ClearFlags = CameraClearFlags::DEPTH;
    frontCamera->m_CullingMask = {LayerMask::FromLayer(front)};
    MakeShape("Wall", PrimitiveShape::QUAD, {4.0f, 4.0f, 0.0f}, {0.0f, 0.0f, 3.0f}, Flat(ColorRed));
    // Behind the wall, but on the front camera's layer.
    MeshRenderer* key = MakeShape("Key", PrimitiveShape::QUAD, {1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 6.0f}, Flat(Color(0.0f, 1.0f, 0.0f, 1.0f)));
    key->GetGameObject()->SetLayer(front);

    auto frame = Draw();
    EXPECT_TRUE(Near(Pixel(*frame, 48, 48), Color(0.0f, 1.0f, 0.0f, 1.0f))) << Describe(Pixel(*frame, 48, 48));
    // Off to the side of the small key but still on the wall: the first camera's picture has
    // survived the second camera.
    EXPECT_TRUE(Near(Pixel(*frame, 20, 48), ColorRed));
    frontCamera->SetEnabled(false);
    frame = Draw();
    EXPECT_TRUE(Near(Pixel(*frame, 48, 48), ColorRed)) << "the main camera leaves the Front layer out";
}

TEST_F(SceneRenderingTest, AShadowFallsWhereTheLightIsBlocked)
{
    MakeCamera({0.0f, 7.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, ColorBlack);
    auto lit = std::make_shared<Material>(Shader::Find("Forge/Lit"));
    MakeShape("Floor", PrimitiveShape::PLANE, {12.0f, 0.0f, 12.0f}, VectorZero, lit)->m_CastShadows = false;
    MakeShape("Block", PrimitiveShape::BOX, {1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, lit);
    GameObject* sun = GameObject::Create("Sun");
    // Sixty degrees down, travelling towards +x: the block's shadow lies on its +x side.
    sun->GetTransform()->SetRotation(Euler(60.0f, 90.0f, 0.0f));
    Light* light = sun->AddComponent<Light>();
    light->m_Shadows = LightShadows::SOFT;
    light->m_ShadowDistance = 15.0f;
    light->m_ShadowResolution = 512;

    Camera* camera = Camera::GetMain();
    // The block reaches from y = 0.5 to 1.5, so its shadow runs to about x = 0.5 + 1.5 x 0.58 =
    // 1.37. From above, the block's top edge hides the floor up to about 0.64. The point at 1.1
    // lies between the two.
    const Vector3 shaded = camera->WorldToScreenPoint({1.1f, 0.0f, 0.0f});
    const Vector3 open = camera->WorldToScreenPoint({-1.5f, 0.0f, 0.0f});
    auto brightness = [](const Vector4& _Pixel) { return _Pixel.r + _Pixel.g + _Pixel.b; };
    auto frame = Draw();
    const float inShadow = brightness(Pixel(*frame, static_cast<int>(shaded.x), static_cast<int>(shaded.y)));
    const float inLight = brightness(Pixel(*frame, static_cast<int>(open.x), static_cast<int>(open.y)));
    EXPECT_LT(inShadow, inLight * 0.6f) << inShadow << " in the shadow, " << inLight << " in the light";

    // The control: the same point in the same scene with shadows off has to match the open floor,
    // which shows that the darkness came from the shadow and not from the shading.
    light->m_Shadows = LightShadows::NONE;
    frame = Draw();
    EXPECT_NEAR(brightness(Pixel(*frame, static_cast<int>(shaded.x), static_cast<int>(shaded.y))), inLight, inLight * 0.1f) << "no shadows, no shade";
}

TEST_F(SceneRenderingTest, PolishedMetalMirrorsABrightPatchWhereItsReflectionPointsAndTheSpotFollowsTheEye)
{
    // Looking straight down from 3 units up at a mirror-like floor with no light but a patch of
    // the surroundings 16.7 degrees off the vertical towards +x: its reflection is seen where the
    // mirrored ray from the eye points at it, 3 x 0.3 = 0.9 units to the eye's +x side.
    Camera* camera = MakeCamera({0.0f, 3.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, ColorBlack);
    auto metal = std::make_shared<Material>(Shader::Find("Forge/Lit"));
    metal->SetFloat("_Metallic", 1.0f);
    metal->SetFloat("_Smoothness", 0.9f);
    // The patches are worked out at the vertices: a floor in cells smaller than a patch.
    MeshRenderer* floor = MakeShape("Floor", PrimitiveShape::PLANE, {12.0f, 0.0f, 12.0f}, VectorZero, metal);
    auto* cells = floor->GetComponent<PrimitiveMesh>();
    // The 12-unit floor in 48 segments gives cells a quarter of a unit wide. MakeShape has already
    // built the mesh with the default count, hence the second Rebuild.
    cells->m_Segments = 48;
    cells->Rebuild();
    RenderSettings* settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
    settings->m_AmbientIntensity = 0.0f;
    Reflection patch;
    patch.m_Color = ColorWhite;
    patch.m_Direction = Vector3(0.3f, 1.0f, 0.0f);
    patch.m_Size = 0.12f;
    settings->m_Reflections = {patch};
    // Projects the floor point with the camera as it stands at the call, so a frame has to be
    // measured before the camera is moved for the next one.
    auto brightnessAt = [&](const Texture& _Frame, float _X) {
        const Vector3 screen = camera->WorldToScreenPoint({_X, 0.0f, 0.0f});
        const Vector4 pixel = Pixel(_Frame, static_cast<int>(screen.x), static_cast<int>(screen.y));
        return pixel.r + pixel.g + pixel.b;
    };
    auto frame = Draw();
    const float spot = brightnessAt(*frame, 0.9f);
    EXPECT_GT(spot, 300.0f) << "the patch seen in the metal";
    EXPECT_LT(brightnessAt(*frame, -0.9f), spot * 0.1f) << "the other side mirrors the dark";
    // Half a unit past the spot the mirrored ray already misses the middle of the patch. This is
    // also the place the spot moves to next, so it has to be dimmer now for the move to mean
    // anything.
    EXPECT_LT(brightnessAt(*frame, 1.4f), spot * 0.8f);

    // The eye half a unit to +x: the spot moves with it, to 1.4.
    camera->GetTransform()->SetPosition({0.5f, 3.0f, 0.0f});
    frame = Draw();
    const float moved = brightnessAt(*frame, 1.4f);
    EXPECT_GT(moved, spot * 0.9f);
    EXPECT_LT(brightnessAt(*frame, 0.9f), moved * 0.8f) << "where the spot was";

    settings->m_Reflections.clear();
    frame = Draw();
    // With the patch gone the same place goes dark, so what was seen there was the reflection. The
    // sum of three channels below 6 allows about 2 for each.
    EXPECT_LT(brightnessAt(*frame, 1.4f), 6.0f) << "nothing to mirror, nothing seen";
}

TEST_F(SceneRenderingTest, ACameraWithATargetTextureDrawsIntoItInsteadOfTheScreen)
{
    Camera* camera = MakeCamera(VectorZero, VectorZero, Color(0.0f, 0.0f, 1.0f, 1.0f));
    auto target = std::make_shared<RenderTexture>(32, 16, 24);
    camera->SetTargetTexture(target);
    MakeShape("Quad", PrimitiveShape::QUAD, {2.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, Flat(ColorRed));
    const auto screen = Draw();
    // The camera's background is blue, so a black screen means that neither its clear nor the quad
    // reached it.
    EXPECT_TRUE(Near(Pixel(*screen, 48, 48), ColorBlack)) << "nothing on the screen";
    const auto picture = m_Renderer->ReadTarget(*target);
    EXPECT_EQ(picture->GetWidth(), 32);
    // The middle of a 32 x 16 target; the corner read below shows that the blue clear went into
    // the texture.
    EXPECT_TRUE(Near(Pixel(*picture, 16, 8), ColorRed)) << Describe(Pixel(*picture, 16, 8));
    EXPECT_TRUE(Near(Pixel(*picture, 1, 1), Color(0.0f, 0.0f, 1.0f, 1.0f)));
}

TEST_F(SceneRenderingTest, ATargetCanBeShownOnTopOfTheFrameForOneFrame)
{
    Camera* camera = MakeCamera(VectorZero, VectorZero, ColorRed);
    camera->SetTargetTexture(std::make_shared<RenderTexture>(8, 8));
    // The target has to be filled before it is shown. This frame clears it to red, the only thing
    // this camera has to draw.
    RunFrames(1);
    Graphics::DrawTexture({10.0f, 10.0f, 20.0f, 20.0f}, camera->GetTargetTexture());
    auto frame = Draw();
    // (20, 20) lies inside the rectangle asked for and (40, 40) outside it, where the screen stays
    // black.
    EXPECT_TRUE(Near(Pixel(*frame, 20, 20), ColorRed)) << Describe(Pixel(*frame, 20, 20));
    EXPECT_TRUE(Near(Pixel(*frame, 40, 40), ColorBlack));
    EXPECT_TRUE(Near(Pixel(*Draw(), 20, 20), ColorBlack)) << "asked for one frame only";
}

TEST_F(SceneRenderingTest, ParticlesLightUpTheScreenAndCountAsDrawCalls)
{
    MakeCamera(VectorZero, VectorZero, ColorBlack);
    GameObject* sparks = GameObject::Create("Sparks");
    // Kept inactive until speed, size, rate and material are set, so that the system starts with
    // these values and not with its defaults.
    sparks->SetActive(false);
    sparks->GetTransform()->SetPosition({0.0f, 0.0f, 4.0f});
    auto* system = sparks->AddComponent<ParticleSystem>();
    // With no speed and no emitter shape the particles stay at the object's position, straight
    // ahead of the camera, and pile up in the middle of the screen.
    system->m_StartSpeed = 0.0f;
    system->m_StartSize = 1.5f;
    system->m_Shape = ParticleShape::NONE;
    system->m_RateOverTime = 60.0f;
    auto* renderer = sparks->AddComponent<ParticleSystemRenderer>();
    auto additive = std::make_shared<Material>(Shader::Find("Forge/Particles/Additive"));
    additive->SetFloat("_Falloff", 0.0f);
    renderer->SetSharedMaterial(additive);
    sparks->SetActive(true);
    const auto frame = Draw(4);
    EXPECT_GT(Pixel(*frame, 48, 48).r, 200.0f) << Describe(Pixel(*frame, 48, 48));
    EXPECT_TRUE(Near(Pixel(*frame, 2, 2), ColorBlack));
    EXPECT_GE(m_Renderer->GetLastFrameStats().drawCalls, 1);
}

TEST_F(SceneRenderingTest, ManyNewMeshesInOneFrameAllDraw)
{
    MakeCamera({0.0f, 0.0f, -30.0f}, VectorZero, ColorBlack);
    auto red = Flat(ColorRed);
    // A grid of 12 columns and 10 rows, from (-6, -5) to (5, 4). The widest box is 0.5 + 0.119 =
    // 0.619, less than the spacing of 1, so the pieces do not overlap. They share one material,
    // yet each is expected to be a draw call of its own.
    for (int i = 0; i < 120; ++i) {
        GameObject* object = GameObject::Create("Piece");
        object->GetTransform()->SetPosition({static_cast<float>(i % 12) - 6.0f, static_cast<float>(i / 12) - 5.0f, 0.0f});
        // Each its own mesh, so the first frame uploads all of them.
        object->AddComponent<MeshFilter>()->SetSharedMesh(BuildPrimitive({PrimitiveShape::BOX, Vector3(0.5f + 0.001f * static_cast<float>(i))}));
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(red);
    }
    Draw();
    // One per piece; the frame goes onto the screen as a copy, without drawing.
    EXPECT_EQ(m_Renderer->GetLastFrameStats().drawCalls, 120);
    // A box has six faces of two triangles each, so 120 boxes make 1440.
    EXPECT_EQ(m_Renderer->GetLastFrameStats().triangles, 120 * 12);
}

TEST_F(SceneRenderingTest, MoreMaterialsThanSubMeshesDrawTheLastSubMeshAgain)
{
    MakeCamera(VectorZero, VectorZero, ColorBlack);
    MeshRenderer* plate = MakeShape("Plate", PrimitiveShape::QUAD, {2.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, Flat(ColorRed));
    // The overlay: half-transparent black over the metal.
    auto overlay = std::make_shared<Material>(Shader::Find("Forge/UnlitTransparent"));
    overlay->SetColor(Color(0.0f, 0.0f, 0.0f, 0.5f));
    Draw();
    // The count with one material is the baseline, so the check below measures only what the
    // second material adds.
    const int single = m_Renderer->GetLastFrameStats().drawCalls;
    plate->SetSharedMaterials({plate->GetSharedMaterial(), overlay});
    const auto frame = Draw();
    // Half-transparent black over red leaves 255 x (1 - 0.5) = 127.5. A value near 255 would mean
    // that the overlay was not drawn.
    EXPECT_NEAR(Pixel(*frame, 48, 48).r, 128.0f, 3.0f) << Describe(Pixel(*frame, 48, 48));
    EXPECT_EQ(m_Renderer->GetLastFrameStats().drawCalls, single + 1);
}

TEST_F(SceneRenderingTest, MeshesFreeTheirGpuCopiesWhenTheyGo)
{
    MakeCamera(VectorZero, VectorZero, ColorBlack);
    MeshRenderer* quad = MakeShape("Quad", PrimitiveShape::QUAD, {2.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, Flat(ColorRed));
    // A mesh rebuilt every frame, as the game's ribbons are.
    for (int i = 0; i < 20; ++i) {
        // The filter's pointer to the previous mesh is replaced and the test keeps no other, so
        // that mesh can go. Sizes run from 2.00 to 2.19, and each mesh is drawn before the next
        // takes its place.
        quad->GetComponent<MeshFilter>()->SetSharedMesh(BuildPrimitive({PrimitiveShape::QUAD, Vector3(2.0f + 0.01f * static_cast<float>(i))}));
        Draw();
    }
    EXPECT_TRUE(Near(Pixel(*Draw(), 48, 48), ColorRed));
    // Twenty meshes have been drawn by now, and only the one still in the filter may be counted.
    EXPECT_EQ(m_Renderer->GetLastFrameStats().meshes, 1u) << "the replaced meshes were freed";
}

} // namespace
