// What the game's own data gives the bordering: every level that grinds an edge has a plate with
// obstacle spots and an edge long enough for its obstacles, a grinder that spins and stops, and
// a bordering level whose plate lacks its spots is a data error naming the file and the field.

#include "game/bordering/MetalObject_Border.h"
#include "game/bordering/ObstacleSpot.h"
#include "game/data/LevelData.h"
#include "game/data/MetalData.h"
#include "game/forging/MetalObject_Mesh.h"
#include "game/object/MetalObject.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Instantiate.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Game;
using ::testing::HasSubstr;

class BorderingContent : public TestSupport::RuntimeFixture {};

TEST_F(BorderingContent, EveryBorderingLevelHasObstaclesOnAnEdgeLongEnoughForThem)
{
    // Counts the levels that grind, so that the loop cannot pass by finding none; see the check
    // after it.
    int levels = 0;
    for (const std::shared_ptr<const LevelData>& level : Resources::LoadAll<LevelData>("Levels")) {
        if (!level->m_HasBordering) continue;
        ++levels;
        SCOPED_TRACE(level->m_Object->GetName());
        // The spots are read from the level's plate template as loaded, with nothing instantiated.
        const MetalObject_Border& border = MetalObject_Border::Of(*level->m_Object->GetComponent<MetalObject>());
        EXPECT_FALSE(border.m_ObstacleSpots.empty());
        for (const Ref<ObstacleSpot>& spot : border.m_ObstacleSpots) EXPECT_GT(spot->m_Speed, 0.0f);
        // The edge as the level gives it to the grinder: the plate as poured, set up for the level.
        MetalObject* plate = Instantiate(*level->m_Object)->GetComponent<MetalObject>();
        // The edge is measured on an instance set up by InitMesh with this level and a metal, so
        // the level's own values shape the points counted below, and the shared template is left
        // as it was.
        plate->InitMesh(level, Resources::Load<MetalData>("Metals/Iron"), false);
        EXPECT_GT(plate->m_Mesh->GetBorderPoints().size(), static_cast<size_t>(40));
    }
    // If the levels failed to be found or lost their bordering flag, the loop would check nothing
    // and still succeed; this makes that a failure.
    EXPECT_GE(levels, 3);
}

TEST_F(BorderingContent, TheGrinderSpinsItsWheelAndStops)
{
    GameObject* grinder = GetRuntime().GetAssets().LoadTemplate("Templates/Bordering/Grinder");
    const Animator* animator = grinder->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    const AnimatorController& controller = *animator->GetController();
    // FindState gives an index, negative when there is no such state. These are the two states the
    // border object's PlayBladeAnim and StopBladeAnim put the animator in, so renaming one in the
    // data breaks the grinder.
    EXPECT_GE(controller.FindState("BladeRotation"), 0);
    EXPECT_GE(controller.FindState("Idle"), 0);
    // Idle has no clip, so nothing turns the wheel while the animator is in it.
    EXPECT_EQ(controller.m_States[static_cast<size_t>(controller.FindState("Idle"))].m_Clip, nullptr);
}

TEST_F(BorderingContent, ABorderingLevelWhosePlateHasNoObstacleSpotIsADataError)
{
    // A small asset folder of the test's own: a metal, a mould, a line, a grinder, a plate and one
    // level, tied together by the "@" paths.
    TestSupport::TempDir assets;
    assets.Write("Metals/Iron.json", "{}");
    assets.Write("Templates/Mould.json", R"({"name": "Mould"})");
    assets.Write("Templates/Line.json", R"({"name": "Line", "components": [{"type": "LineRendererPlus"}]})");
    assets.Write("Templates/Grinder.json", R"({"name": "Grinder", "components": [{"type": "Animator"}]})");
    // The plate has its border component with line and grinder templates named, but
    // m_ObstacleSpots is an empty list. The start shape is a closed unit square of twelve points,
    // three to a side.
    assets.Write("Templates/Plate.json", R"({"name": "Plate", "components": [{"type": "MetalObject", "m_Mesh": ".", "m_Border": "."},
        {"type": "MetalObject_Mesh", "m_MeshFilter": ".", "m_MeshRenderer": ".", "m_StartShape": "Start", "m_PointOffset": 0.1, "m_InsertOffset": 0.14},
        {"type": "MetalObject_Border", "m_BorderDotLineRenderer": "@Templates/Line", "m_BorderRenderer": "@Templates/Line",
         "m_BorderToolPrefab": "@Templates/Grinder", "m_ObstacleSpots": []},
        {"type": "MeshFilter"}, {"type": "MeshRenderer"}], "children": [{"name": "Start", "components": [{"type": "BezierPath",
        "m_Points": [[0, 0], [0, 0.3], [0, 0.6], [0, 1], [0.3, 1], [0.6, 1], [1, 1], [1, 0.6], [1, 0.3], [1, 0], [0.6, 0], [0.3, 0]]}]}]})");
    // m_HasBordering is what makes the empty list matter: the game's levels without bordering are
    // not asked for spots in the first test either.
    assets.Write("Levels/Level01.json", R"({"m_PouringCount": 1, "m_BorderPrecision": 4, "m_BorderHeight": 0.12, "m_Mould": "@Templates/Mould",
        "m_Object": "@Templates/Plate", "m_HasBordering": true, "m_BorderingSpeed": 1})");
    // The runtime is started on the folder after all the files are written, so the load sees the
    // full set.
    StartRuntime(assets.Path());
    // A try block, not EXPECT_THROW, because the error's file and field are looked at too. If the
    // load succeeds, FAIL ends the test; an exception of another type is not caught here and
    // GoogleTest reports it as a failure.
    try {
        Resources::LoadAll<LevelData>("Levels");
        FAIL() << "no error";
    } catch (const AssetError& error) {
        // The error is laid at the level, not at the plate: it names the level's file and the
        // m_Object field through which the level picked a plate without spots.
        EXPECT_EQ(error.GetFile(), "Levels/Level01.json");
        EXPECT_EQ(error.GetField(), "m_Object");
        EXPECT_THAT(error.what(), HasSubstr("no obstacle spot"));
    }
}
