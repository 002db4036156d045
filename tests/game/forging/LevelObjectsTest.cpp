// Every level's object as the game builds it: its template loads, its plate is sampled from the
// cast, and a forging level has metal to forge.

#include "game/data/MetalData.h"
#include "game/flow/GameManager.h"
#include "game/forging/MathsExtension.h"
#include "game/forging/MetalObject_Mesh.h"
#include "game/object/MetalObject.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Instantiate.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Game;

class LevelObjects : public TestSupport::RuntimeFixture {};

TEST_F(LevelObjects, EveryLevelBuildsItsObject)
{
    GetRuntime().LoadScene("Game");
    RunFrames(1);
    const auto metal = Resources::Load<MetalData>("Metals/Iron");
    for (const std::string& path : Resources::Database().ListFolder("Levels")) {
        const auto level = Resources::Load<LevelData>(path);
        SCOPED_TRACE(path);
        MetalObject* object = Instantiate(*level->m_Object)->GetComponent<MetalObject>();
        object->InitMesh(level, metal, false);
        const MetalObject_Mesh& plate = MetalObject_Mesh::Of(*object);
        EXPECT_GT(plate.m_Points.size(), 30u);
        EXPECT_FALSE(plate.m_MeshFilter->GetSharedMesh()->GetTriangles().empty());
        EXPECT_TRUE(MathsExtension::IsPolygonClockwise(plate.m_HullPoints));
        EXPECT_EQ(plate.m_PathPoints.empty(), !level->m_HasForging);
        // A forging level starts with metal to forge (the kite's blank, the nearest to its
        // target, has 0.35 of it).
        if (level->m_HasForging) {
            EXPECT_GT(object->m_StartAreaError, 0.25f);
        }
    }
}
