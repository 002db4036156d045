// The error measure on outlines the game forges: every forging level's plate, hammered from all
// sides by a tool the way the forge phase drives it, measured against Boost.Geometry after every
// few steps.

#include "game/data/LevelData.h"
#include "game/data/MetalData.h"
#include "game/forging/ForgingErrorArea.h"
#include "game/forging/MetalObject_Mesh.h"
#include "game/object/MetalObject.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Layers.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/forging/BoostOracle.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <random>

using namespace Game;

namespace {

class ForgedOutlines : public TestSupport::RuntimeFixture {};

std::vector<Vector2> Flat(const std::vector<MetalObject_Mesh::ShapePoint*>& _Points)
{
    std::vector<Vector2> flat;
    for (const MetalObject_Mesh::ShapePoint* p : _Points) flat.emplace_back(p->m_Position.x, p->m_Position.z);
    return flat;
}

TEST_F(ForgedOutlines, ErrorAreaAgreesWithBoostGeometryWhileForging)
{
    GetRuntime().LoadScene("Game");
    RunFrames(1);
    const auto metal = Resources::Load<MetalData>("Metals/Iron");
    std::mt19937 random(5u);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    int levels = 0;
    int measured = 0;
    for (const std::string& path : Resources::Database().ListFolder("Levels")) {
        const auto level = Resources::Load<LevelData>(path);
        if (!level->m_HasForging) continue;
        SCOPED_TRACE(path);
        ++levels;
        MetalObject* object = Instantiate(*level->m_Object)->GetComponent<MetalObject>();
        // The plate's own space is the world's, so the tool is placed in it directly.
        Transform* transform = MetalObject_Mesh::Of(*object).GetTransform();
        transform->SetPosition(Vector3(0.0f));
        transform->SetRotation(Quaternion(1, 0, 0, 0));
        transform->SetLocalScale(Vector3(1.0f));
        object->InitMesh(level, metal, false);
        MetalObject_Mesh& plate = MetalObject_Mesh::Of(*object);

        GameObject* tool = GameObject::Create("Tool");
        tool->SetLayer(LayerMask::NameToLayer("Tool"));
        tool->AddComponent<BoxCollider>()->m_Size = Vector3(0.25f, 0.5f, 0.25f);
        // Strokes from all round towards the middle, as a player drags the tool across the plate's
        // edge again and again.
        for (int stroke = 0; stroke < 12; ++stroke) {
            const float angle = turn(random);
            const Vector3 inward(-std::cos(angle), 0.0f, -std::sin(angle));
            tool->GetTransform()->SetPosition(-inward * 3.0f);
            for (int step = 0; step < 60; ++step) {
                const Vector3 move = inward * 0.04f;
                const float factor = plate.PrepareOffset(-move);
                plate.Move(-move * factor);
                tool->GetTransform()->Translate(move * factor, Space::WORLD);
                if (step % 10 != 9) continue;

                const std::vector<Vector2> target = Flat(plate.m_PathPoints);
                std::vector<Vector2> moved = plate.m_HullPoints;
                moved[0] += Vector2(ForgingErrorArea::c_FirstPointShift);
                if (!BoostOracle::IsSimple(moved) || !BoostOracle::IsSimple(target)) continue;
                bool ambiguous = false;
                const double expected = BoostOracle::ErrorArea(target, moved, ForgingErrorArea::c_MinPieceArea, ambiguous);
                if (ambiguous) continue;
                ++measured;
                EXPECT_NEAR(plate.GetErrorArea(), expected, 1e-4 * expected + 1e-6) << "stroke " << stroke << ", step " << step;
            }
        }
        Destroy(tool);
        Destroy(object->GetGameObject());
    }
    EXPECT_GT(levels, 0);
    EXPECT_GT(measured, 20 * levels);
}

} // namespace
