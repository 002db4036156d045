// The holes of the game's own levels, on the levels' own plates.

#include "game/cutting/CuttingHole.h"
#include "game/cutting/CuttingManager.h"
#include "game/data/LevelData.h"
#include "game/data/MetalData.h"
#include "game/forging/MathsExtension.h"
#include "game/forging/MetalObject_Mesh.h"
#include "game/object/MetalObject.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Instantiate.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

// Drops the height: x stays x and the plate's z becomes the second coordinate, as the polygon test
// works in two dimensions.
std::vector<Vector2> Flat(const std::vector<Vector3>& _Points)
{
    std::vector<Vector2> flat;
    for (const Vector3& p : _Points) flat.emplace_back(p.x, p.z);
    return flat;
}

// Looks at the corners of the first shape only, so a shape lying wholly round the polygon gives
// false; callers ask both ways.
bool AnyInside(const std::vector<Vector2>& _Points, const std::vector<Vector2>& _Polygon)
{
    for (const Vector2& p : _Points) {
        if (MathsExtension::IsPointInsidePolygon(_Polygon, p)) return true;
    }
    return false;
}

} // namespace

class CuttingContent : public TestSupport::RuntimeFixture {};

TEST_F(CuttingContent, EveryHoleLiesOnItsPlateAndItsTargetClearOfTheOtherHoles)
{
    GetRuntime().LoadScene("Game");
    RunFrames(2);
    const auto metal = Resources::Load<MetalData>("Metals/Iron");
    int levels = 0;
    for (const auto& level : Resources::LoadAll<LevelData>("Levels")) {
        if (!level->m_HasCutting) continue;
        ++levels;
        MetalObject* plate = Instantiate(*level->m_Object)->GetComponent<MetalObject>();
        plate->InitMesh(level, metal, false);
        const MetalObject_Mesh& mesh = MetalObject_Mesh::Of(*plate);
        std::vector<std::vector<Vector2>> holes;
        // The holes the plate is cast with go in first, and each cutting hole joins them once
        // checked, so every pair with a cutting hole in it is compared once.
        for (const auto& ring : mesh.m_Holes) {
            std::vector<Vector2> flat;
            for (const auto* point : ring) flat.emplace_back(point->m_Position.x, point->m_Position.z);
            holes.push_back(flat);
        }
        for (size_t i = 0; i < level->m_CuttingHoles.size(); ++i) {
            const std::string name = level->m_Object->GetName() + " hole " + std::to_string(i + 1);
            // The same spacing as the cutting itself uses, so the points checked are those the
            // game would cut along.
            const std::vector<Vector3> outline = level->m_CuttingHoles[i]->GetComponent<CuttingHole>()->GetOutline(CuttingManager::c_PathOffset);
            EXPECT_TRUE(mesh.IsShapeInside(outline)) << name << " leaves the cast";
            // Without a target polygon there is nothing to stay within, and only the cast's own
            // outline counts.
            if (!mesh.m_PathPolygon.empty()) {
                for (const Vector2& p : Flat(outline)) EXPECT_TRUE(MathsExtension::IsPointInsidePolygon(mesh.m_PathPolygon, p)) << name << " leaves the target";
            }
            for (const auto& other : holes) {
                EXPECT_FALSE(AnyInside(Flat(outline), other)) << name << " runs into another hole";
                // Catches a small hole wholly inside this one, whose outline then has no point in
                // the small one.
                EXPECT_FALSE(AnyInside(other, Flat(outline))) << name << " runs round another hole";
            }
            holes.push_back(Flat(outline));
        }
        Destroy(plate->GetGameObject());
    }
    // Keeps the test from passing because no level was loaded; the number changes with the levels
    // that cut.
    EXPECT_EQ(levels, 9);
}
