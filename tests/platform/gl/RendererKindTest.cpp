// A renderer kind the GL backend has never heard of, defined here: it is drawn by cameras and
// command lists through the items it hands to the frame, and asked only for the views that see it.

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderItems.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "tests/platform/gl/GlTestContext.h"

using namespace Engine;

namespace {

// A square of geometry built for each view, facing it, with slot 0.
class FacingSquare : public Renderer {
    FORGE_OBJECT_TYPE(FacingSquare, Renderer)
public:
    // Half the side length, in world units.
    float m_HalfSize = 1.0f;
    // One entry per call of CollectRenderItems, in call order. The tests compare the whole list,
    // so an extra or missing request fails them.
    std::vector<RenderItems::Purpose> m_AskedFor;

    // Equal on all three axes, because the square turns towards the view and can lie in any plane.
    Bounds GetBounds() const override { return Bounds{GetTransform()->GetPosition(), Vector3(m_HalfSize)}; }
    // Builds the corners from the view's right and up vectors, so the square faces whoever asks.
    // The purpose is noted before the early return, so a request for a shadow map would show in
    // the list too, though it adds no geometry.
    void CollectRenderItems(RenderItems& _Items) override
    {
        m_AskedFor.push_back(_Items.GetPurpose());
        if (_Items.ForShadowMap()) return;
        const ViewInfo& view = _Items.GetView();
        const Vector3 centre = GetTransform()->GetPosition();
        const Vector3 right = view.right * m_HalfSize, up = view.up * m_HalfSize;
        DynamicMesh& square = _Items.NewGeometry();
        // Bottom left, top left, top right, bottom right as the view sees them. With a half size
        // of 1 at the origin and an unturned camera these are (-1,-1), (-1,1), (1,1) and (1,-1).
        square.vertices = {{centre - right - up, ColorWhite, {0.0f, 0.0f}},
                           {centre - right + up, ColorWhite, {0.0f, 1.0f}},
                           {centre + right + up, ColorWhite, {1.0f, 1.0f}},
                           {centre + right - up, ColorWhite, {1.0f, 0.0f}}};
        square.AddQuad(0, 1, 2, 3);
        _Items.AddGeometry(GetSharedMaterial().get(), square);
    }
};

FORGE_DEFINE_TYPE(FacingSquare)
void FacingSquare::DeclareFields(Fields<FacingSquare>&) {}

const Color c_Green(0.0f, 1.0f, 0.0f, 1.0f);

class RendererKindTest : public TestSupport::GlSceneFixture {
protected:
    void SetUp() override
    {
        GlSceneFixture::SetUp();
        // The skip inside StartGl only leaves that function, so control comes back here; without
        // this check the scene would be built for a test that is not going to run.
        if (IsSkipped()) return;
        GameObject* eye = GameObject::Create("Camera");
        // Looks along +z from here, which puts the square at the origin 5 units in front.
        eye->GetTransform()->SetPosition({0.0f, 0.0f, -5.0f});
        m_Camera = eye->AddComponent<Camera>();
        m_Camera->m_BackgroundColor = ColorBlack;
        m_Camera->m_AllowMsaa = false;
        GameObject* object = GameObject::Create("Square");
        m_Square = object->AddComponent<FacingSquare>();
        m_Square->SetSharedMaterial(Flat(ColorRed));
    }
    static std::shared_ptr<Material> Flat(const Color& _Color)
    {
        auto material = std::make_shared<Material>(Shader::Find("Forge/Unlit"));
        material->SetColor(_Color);
        return material;
    }
    // Compares red, green and blue on the 0..255 scale with a tolerance of 3 and ignores alpha.
    static bool Is(const Vector4& _Pixel, const Color& _Color)
    {
        for (int i = 0; i < 3; ++i)
            if (std::abs(_Pixel[i] - _Color[i] * 255.0f) > 3.0f) return false;
        return true;
    }
    // The middle of the screen after drawing a frame.
    bool Shows(const Color& _Color) { return Is(Pixel(*Draw(), c_Width / 2, c_Height / 2), _Color); }

    Camera* m_Camera = nullptr;
    FacingSquare* m_Square = nullptr;
};

TEST_F(RendererKindTest, ACameraDrawsWhatTheRendererHandsOver)
{
    const auto frame = Draw();
    EXPECT_TRUE(Is(Pixel(*frame, c_Width / 2, c_Height / 2), ColorRed));
    EXPECT_TRUE(Is(Pixel(*frame, 2, 2), ColorBlack));
    // One frame with one camera and no light makes exactly one request.
    EXPECT_EQ(m_Square->m_AskedFor, std::vector<RenderItems::Purpose>{RenderItems::Purpose::CAMERA});
}

// Three reasons to leave a renderer out are tried one at a time: its layer, its position and its
// lack of materials. In each case it must not even be asked, so the list is still empty after
// three frames.
TEST_F(RendererKindTest, ViewsThatCannotSeeItDoNotAsk)
{
    m_Square->GetGameObject()->SetLayer(9);
    m_Camera->m_CullingMask = {~LayerMask::FromLayer(9)};
    EXPECT_TRUE(Shows(ColorBlack));
    // Lets the camera see layer 9 again, so that the position is the only reason left in the next
    // check.
    m_Camera->m_CullingMask = {~0u};
    m_Square->GetTransform()->SetPosition({0.0f, 0.0f, -8.0f}); // behind the camera
    EXPECT_TRUE(Shows(ColorBlack));
    // Back in full view but with no material, which must be noticed before CollectRenderItems
    // runs.
    m_Square->SetSharedMaterials({});
    m_Square->GetTransform()->SetPosition(VectorZero);
    EXPECT_TRUE(Shows(ColorBlack));
    EXPECT_TRUE(m_Square->m_AskedFor.empty());
}

TEST_F(RendererKindTest, ACommandListDrawsItsGeometryWithAnotherMaterial)
{
    auto over = std::make_shared<CommandBuffer>("Over");
    over->DrawRenderer(m_Square, Flat(c_Green));
    // Runs after the camera has drawn the square in red, so the green copy ends up on top.
    m_Camera->AddCommandBuffer(CameraEvent::AFTER_EVERYTHING, over);
    EXPECT_TRUE(Shows(c_Green));
    // The geometry is asked for once per use, not shared: first for the camera, then for the
    // command list in the same frame.
    EXPECT_EQ(m_Square->m_AskedFor, (std::vector<RenderItems::Purpose>{RenderItems::Purpose::CAMERA, RenderItems::Purpose::COMMAND}));
}

} // namespace
