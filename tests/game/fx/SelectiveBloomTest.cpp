#include "game/fx/BloomEngine.h"
#include "game/fx/BloomRegistry.h"
#include "game/fx/SelectiveBloom.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "tests/platform/gl/GlTestContext.h"

#include <gmock/gmock.h>

using namespace Game;

namespace {

// The kinds of command the glow list holds, in order.
std::vector<CommandBuffer::Op> Ops(const CommandBuffer& _Buffer)
{
    std::vector<CommandBuffer::Op> ops;
    for (const auto& command : _Buffer.GetCommands()) ops.push_back(command.op);
    return ops;
}

} // namespace

class Bloom : public TestSupport::RuntimeFixture {
protected:
    BloomEngine* MakeEngine()
    {
        GameObject* object = GameObject::Create("Camera");
        object->SetActive(false);
        auto* camera = object->AddComponent<Camera>();
        camera->m_IsMain = true;
        camera->m_AllowMsaa = false;
        camera->m_BackgroundColor = ColorBlack;
        auto* engine = object->AddComponent<BloomEngine>();
        engine->m_BloomShader = Shader::Find("Forge/Bloom/Bloom");
        engine->m_EmissionShader = Shader::Find("Forge/Bloom/Emission");
        object->SetActive(true);
        return engine;
    }
    // A unit quad facing the camera at _Position, drawn flat in _Color, glowing when asked.
    GameObject* Quad(const Vector3& _Position, const Color& _Color, bool _Glows, const Color& _Glow = ColorRed)
    {
        GameObject* object = GameObject::Create("Quad");
        object->SetActive(false);
        object->GetTransform()->SetPosition(_Position);
        auto* primitive = object->AddComponent<PrimitiveMesh>();
        primitive->m_Shape = PrimitiveShape::QUAD;
        primitive->m_Size = Vector3(1.0f, 1.0f, 0.0f);
        auto material = std::make_shared<Material>(Shader::Find("Forge/Unlit"));
        material->SetColor(_Color);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        if (_Glows) {
            auto* glow = object->AddComponent<SelectiveBloom>();
            glow->Color = _Glow;
            glow->Strength = 2.0f;
        }
        object->SetActive(true);
        return object;
    }
};

TEST_F(Bloom, WithNothingGlowingTheListOnlyClearsTheGlowPicture)
{
    BloomEngine* engine = MakeEngine();
    ASSERT_TRUE(engine->_buffer);
    EXPECT_EQ(engine->_buffer->GetName(), "Selective Bloom");
    using Op = CommandBuffer::Op;
    EXPECT_THAT(Ops(*engine->_buffer), ::testing::ElementsAre(Op::GET_TEMPORARY, Op::SET_TARGET, Op::CLEAR, Op::SET_GLOBAL_TEXTURE));
    const Camera& camera = *engine->_camera;
    EXPECT_EQ(camera.GetCommandBuffers(CameraEvent::BEFORE_IMAGE_EFFECTS).size(), 1u);
    EXPECT_TRUE(camera.m_DepthTextureMode & DepthTextureMode::DEPTH);
    // The registry came with the engine, made on demand and kept across scene loads.
    ASSERT_TRUE(BloomRegistry::Instance());
    EXPECT_EQ(BloomRegistry::Instance()->GetGameObject()->GetName(), "BloomRegistry (Singleton)");
}

TEST_F(Bloom, EveryChangeOfTheGlowSetRebuildsTheListWithOneDrawPerGlowingObject)
{
    BloomEngine* engine = MakeEngine();
    GameObject* first = Quad(Vector3(0, 0, 5), ColorWhite, true);
    Quad(Vector3(1, 0, 5), ColorWhite, true, Color(0, 0, 1, 1));
    Quad(Vector3(-1, 0, 5), ColorWhite, false);
    auto draws = [&] {
        std::vector<Color> colours;
        for (const auto& command : engine->_buffer->GetCommands()) {
            if (command.op == CommandBuffer::Op::DRAW_RENDERER) colours.push_back(command.material->GetColor("_BloomColor"));
        }
        return colours;
    };
    EXPECT_THAT(draws(), ::testing::ElementsAre(ColorRed, Color(0, 0, 1, 1)));
    EXPECT_EQ(engine->_camera->GetCommandBuffers(CameraEvent::BEFORE_IMAGE_EFFECTS).size(), 1u);

    // A new colour reaches the list on the next frame; a strength change below 0.005 does not.
    RunFrames(1);
    const auto before = engine->_buffer;
    first->GetComponent<SelectiveBloom>()->Strength += 0.004f;
    RunFrames(1);
    EXPECT_EQ(engine->_buffer, before);
    first->GetComponent<SelectiveBloom>()->Color = Color(0, 1, 0, 1);
    RunFrames(1);
    EXPECT_NE(engine->_buffer, before);
    EXPECT_EQ(draws().size(), 2u);
    EXPECT_EQ(draws().back(), Color(0, 1, 0, 1)); // re-registered, so now last

    // A destroyed glow is left out of the next rebuild.
    Destroy(first);
    RunFrames(1);
    EXPECT_THAT(draws(), ::testing::ElementsAre(Color(0, 0, 1, 1)));

    // A disabled engine takes its list off the camera.
    engine->SetEnabled(false);
    EXPECT_TRUE(engine->_camera->GetCommandBuffers(CameraEvent::BEFORE_IMAGE_EFFECTS).empty());
    EXPECT_FALSE(engine->_buffer);
}

TEST_F(Bloom, RemovingAnUnknownObjectStillAnnouncesAChange)
{
    MakeEngine();
    Ref<BloomRegistry> registry = BloomRegistry::Instance();
    int changes = 0;
    registry->GlowObjectsChanged.Subscribe([&] { ++changes; });
    GameObject* loose = GameObject::Create("Loose");
    SelectiveBloom* glow = loose->AddComponent<SelectiveBloom>();
    glow->SetEnabled(false);
    ASSERT_TRUE(registry->Objects().empty());
    const int before = changes;
    registry->Remove(glow);
    EXPECT_EQ(changes, before + 1);
}

class BloomPicture : public TestSupport::GlSceneFixture {
protected:
    Camera* MakeBloomCamera()
    {
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->SetActive(false);
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->m_IsMain = true;
        camera->m_AllowMsaa = false;
        camera->m_BackgroundColor = ColorBlack;
        camera->m_FieldOfView = 60.0f;
        auto* engine = cameraObject->AddComponent<BloomEngine>();
        engine->m_BloomShader = Shader::Find("Forge/Bloom/Bloom");
        engine->m_EmissionShader = Shader::Find("Forge/Bloom/Emission");
        cameraObject->SetActive(true);
        return camera;
    }
    GameObject* MakeQuad(const Vector3& _Position, const Vector3& _Size, const Color& _Color, bool _Glow)
    {
        GameObject* object = GameObject::Create("Quad");
        object->SetActive(false);
        object->GetTransform()->SetPosition(_Position);
        auto* primitive = object->AddComponent<PrimitiveMesh>();
        primitive->m_Shape = PrimitiveShape::QUAD;
        primitive->m_Size = _Size;
        auto material = std::make_shared<Material>(Shader::Find("Forge/Unlit"));
        material->SetColor(_Color);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        if (_Glow) object->AddComponent<SelectiveBloom>()->Strength = 2.0f;
        object->SetActive(true);
        return object;
    }
    double PixelsOf(const std::string& _Pass) const
    {
        double pixels = 0.0;
        for (const PassStats& pass : m_Renderer->GetLastFrameStats().passes) {
            if (pass.name == _Pass) pixels += pass.pixels;
        }
        return pixels;
    }
};

TEST_F(BloomPicture, TheBlurIsDrawnOnlyWhereTheGlowReachesAndTheHaloIsWhole)
{
    MakeBloomCamera();
    m_Renderer->SetPassDetails(true);
    const Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    MakeQuad(Vector3(-1.0f, -0.5f, 5), Vector3(0.4f, 0.4f, 0), grey, true);
    const auto alone = Draw(3);
    const double blurred = PixelsOf("Forge/Bloom/Bloom pass 3");
    EXPECT_GT(blurred, 0.0);
    EXPECT_LT(blurred, 0.5 * c_Width * c_Height) << "the glow is added around the glowing quad, not over the whole picture";
    // A second glow far off widens the drawn part over the first one's halo: that halo must not
    // change, or the part drawn alone had cut it short.
    GameObject* other = MakeQuad(Vector3(1.6f, 1.0f, 5), Vector3(0.2f, 0.2f, 0), grey, true);
    const auto both = Draw(3);
    for (int y = 0; y < c_Height / 2; ++y) {
        for (int x = 0; x < c_Width / 2; ++x) ASSERT_EQ(Pixel(*alone, x, y), Pixel(*both, x, y)) << "at " << x << ", " << y;
    }
    // Nothing glowing: nothing is blurred or added, and the picture still comes through.
    Destroy(other);
    for (SelectiveBloom* glow : FindObjectsOfType<SelectiveBloom>()) Destroy(glow->GetGameObject());
    MakeQuad(Vector3(0.0f, 0.0f, 5), Vector3(1.0f, 1.0f, 0), grey, false);
    const auto plain = Draw(3);
    EXPECT_EQ(PixelsOf("Forge/Bloom/Bloom pass 0"), 0.0);
    EXPECT_EQ(PixelsOf("Forge/Bloom/Bloom pass 3"), 0.0);
    EXPECT_NEAR(Pixel(*plain, 48, 48).r, 128.0f, 2.0f);
}

TEST_F(BloomPicture, OnlyWhatGlowsBloomsAndGlowBehindSomethingIsHidden)
{
    Camera* camera = MakeBloomCamera();
    // Two grey quads, left and right; only the left one glows (red). The quad at the top glows
    // too but stands behind a black wall.
    const Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    MakeQuad(Vector3(-1.2f, -0.6f, 5), Vector3(0.6f, 0.6f, 0), grey, true);
    MakeQuad(Vector3(1.2f, -0.6f, 5), Vector3(0.6f, 0.6f, 0), grey, false);
    MakeQuad(Vector3(0, 1.4f, 6), Vector3(0.6f, 0.6f, 0), grey, true);
    MakeQuad(Vector3(0, 1.4f, 5), Vector3(1.6f, 1.2f, 0), ColorBlack, false);

    const auto frame = Draw(3);
    auto at = [&](const Vector3& _World) {
        const Vector3 screen = camera->WorldToScreenPoint(_World);
        return Pixel(*frame, static_cast<int>(screen.x), static_cast<int>(screen.y));
    };
    // Just beside the glowing quad the picture turns red; beside the other one it stays black.
    const Vector4 besideGlow = at(Vector3(-1.2f + 0.45f, -0.6f, 5));
    const Vector4 besidePlain = at(Vector3(1.2f - 0.45f, -0.6f, 5));
    EXPECT_GT(besideGlow.r, 40.0f) << besideGlow.r;
    EXPECT_LT(besideGlow.g, besideGlow.r * 0.5f);
    EXPECT_LT(besidePlain.r, 6.0f) << besidePlain.r;
    // The glowing quad itself is lit red on top of its grey.
    const Vector4 onGlow = at(Vector3(-1.2f, -0.6f, 5));
    EXPECT_GT(onGlow.r, onGlow.g + 40.0f);
    // The hidden glow does not come through the wall.
    const Vector4 wall = at(Vector3(0, 1.4f, 5));
    EXPECT_LT(wall.r, 6.0f) << wall.r;
}
