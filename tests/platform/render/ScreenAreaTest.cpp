#include "platform/render/ScreenArea.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// A square of side 2 at distance 5 in front of a camera looking down -z (OpenGL view space),
// corners turning clockwise on screen.
const std::vector<Vector3> c_Square = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
const std::vector<int> c_SquareFront = {0, 1, 2, 0, 2, 3};
const std::vector<int> c_SquareBack = {0, 2, 1, 0, 3, 2};

ScreenAreaView Orthographic(float _HalfHeight, CullMode _Cull)
{
    ScreenAreaView view;
    view.width = 200;
    view.height = 100;
    view.objectToClip = glm::ortho(-2.0f * _HalfHeight, 2.0f * _HalfHeight, -_HalfHeight, _HalfHeight, 0.1f, 100.0f) *
                        glm::translate(Matrix4x4(1.0f), Vector3(0.0f, 0.0f, -5.0f));
    view.cull = _Cull;
    return view;
}

TEST(ScreenArea, CountsThePixelsATriangleCoversOnItsTarget)
{
    struct Case {
        const char* what;
        float halfHeight; // of the orthographic view
        CullMode cull;
        bool mirrored;
        const std::vector<int>* triangles;
        double pixels;
    };
    const Case cases[] = {
        {"a square filling half the height", 2.0f, CullMode::BACK, false, &c_SquareFront, 50.0 * 50.0},
        {"a square larger than the target, clipped to its edges", 0.5f, CullMode::BACK, false, &c_SquareFront, 200.0 * 100.0},
        {"back faces culled", 2.0f, CullMode::BACK, false, &c_SquareBack, 0.0},
        {"front faces culled", 2.0f, CullMode::FRONT, false, &c_SquareBack, 50.0 * 50.0},
        {"either side, unculled", 2.0f, CullMode::OFF, false, &c_SquareBack, 50.0 * 50.0},
        {"a mirrored object turns its front the other way", 2.0f, CullMode::BACK, true, &c_SquareBack, 50.0 * 50.0},
    };
    for (const Case& test : cases) {
        ScreenAreaView view = Orthographic(test.halfHeight, test.cull);
        view.mirrored = test.mirrored;
        EXPECT_NEAR(ScreenArea(view, c_Square, *test.triangles), test.pixels, 1e-3) << test.what;
    }
}

TEST(ScreenArea, ClipsAtTheNearPlaneInPerspective)
{
    ScreenAreaView view;
    view.width = view.height = 100;
    view.cull = CullMode::OFF;
    const Matrix4x4 projection = glm::perspective(glm::radians(90.0f), 1.0f, 0.5f, 100.0f);
    // A floor under the eye running from behind it to far ahead: only what lies past the near
    // plane counts, and it stays on the target's lower half.
    const std::vector<Vector3> floor = {{-1, -1, 10}, {1, -1, 10}, {1, -1, -50}, {-1, -1, -50}};
    view.objectToClip = projection;
    const double area = ScreenArea(view, floor, {0, 1, 2, 0, 2, 3});
    EXPECT_GT(area, 0.0);
    EXPECT_LE(area, 100.0 * 50.0);
    // Wholly behind the eye: nothing.
    const std::vector<Vector3> behind = {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}};
    EXPECT_EQ(ScreenArea(view, behind, {0, 1, 2}), 0.0);
    // Indices out of range are skipped, not read.
    EXPECT_EQ(ScreenArea(view, behind, {0, 1, 7}), 0.0);
}

TEST(ScreenArea, CountsBuiltGeometryUnculled)
{
    DynamicMesh quad;
    for (const Vector3& corner : c_Square) quad.vertices.push_back({corner, Color(1.0f), Vector2(0.0f)});
    quad.AddQuad(0, 3, 2, 1); // turned away from the camera
    ScreenAreaView view = Orthographic(2.0f, CullMode::OFF);
    EXPECT_NEAR(ScreenArea(view, quad), 2500.0, 1e-3);
}

} // namespace
