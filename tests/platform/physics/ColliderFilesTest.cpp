/*
 * Checks that colliders, rigid bodies and layer masks read from JSON files behave as the files
 * say. The fixture writes project settings, two scenes and three data files into a temporary
 * folder, and only then starts the runtime on it. The tests load a scene or a record and judge the
 * result by physics queries, by component getters, or by the AssetError that bad data throws.
 */
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Fields.h"
#include "platform/core/Layers.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/Shapes.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;

namespace {

// A record with a designer-set mask, as a ray-casting component has.
struct Probe {
    FORGE_RECORD_TYPE(Probe)
public:
    LayerMaskValue m_Mask;
};
FORGE_DEFINE_TYPE(Probe)
void Probe::DeclareFields(Fields<Probe>& _Fields) { _Fields.Add("m_Mask", &Probe::m_Mask); }

class ColliderFiles : public RuntimeFixture {
protected:
    void SetUp() override
    {
        m_Assets.Write("ProjectSettings.json", R"({"layers": {"8": "Obstacle", "9": "Tool"}, "scenes": ["Scenes/Yard.json", "Scenes/Bad.json"]})");
        m_Assets.Write("Scenes/Yard.json", R"({"objects": [
            {"name": "Wall", "layer": "Obstacle", "position": [0, 0, 5], "rotation": [0, 90, 0],
             "components": [{"type": "BoxCollider", "m_Size": [4, 2, 0.5], "m_Center": [0, 1, 0]}]},
            {"name": "Tool", "layer": "Tool", "position": [3, 0, 0],
             "components": [{"type": "CapsuleCollider", "m_Radius": 0.2, "m_Height": 2, "m_Direction": "Z_AXIS", "m_IsTrigger": true},
                            {"type": "Rigidbody", "m_IsKinematic": true, "m_MaxDepenetrationVelocity": 0.5}]},
            {"name": "Ball", "position": [-3, 0, 0], "components": [{"type": "SphereCollider", "m_Radius": 0.5, "enabled": false}]}
        ]})");
        m_Assets.Write("Scenes/Bad.json", R"({"objects": [
            {"name": "Tool", "components": [{"type": "CapsuleCollider", "m_Direction": 5}]}]})");
        m_Assets.Write("Data/ToolProbe.json", R"({"m_Mask": ["Tool", "Obstacle"]})");
        m_Assets.Write("Data/NumberProbe.json", R"({"m_Mask": 6})");
        m_Assets.Write("Data/BadProbe.json", R"({"m_Mask": ["Tool", "Tools"]})");
        StartRuntime(m_Assets.Path());
    }
    TempDir m_Assets;
};

} // namespace

TEST_F(ColliderFiles, CollidersAndBodiesLoadFromSceneFiles)
{
    GetRuntime().LoadScene("Yard");
    RaycastHit hit;
    // The wall is turned a quarter: 0.5 thick along x, 4 wide along z, raised by its centre.
    ASSERT_TRUE(Physics::Raycast({-5, 1.5f, 5}, VectorRight, hit, 10.0f, LayerMask::GetMask({"Obstacle"})));
    EXPECT_NEAR(hit.point.x, -0.25f, 1e-5f);
    // Height 2 around a centre at y = 1 puts the wall between y = 0 and y = 2. The ray at 1.5
    // would miss without the raised centre, and this one at 2.5 passes over the top.
    EXPECT_FALSE(Physics::Raycast({-5, 2.5f, 5}, VectorRight));
    // The tool's capsule lies along z; it is a trigger, still found by queries.
    EXPECT_TRUE(Physics::CheckSphere({3, 0, 0.9f}, 0.05f, LayerMask::GetMask({"Tool"})));
    // Height 2 along z reaches from z = -1 to 1, but only 0.2 sideways. A capsule left standing
    // along y would be found here.
    EXPECT_FALSE(Physics::CheckSphere({3, 0.9f, 0}, 0.05f));
    const Rigidbody* body = FindObjectOfType<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->GetMaxDepenetrationVelocity(), 0.5f);
    EXPECT_FALSE(Physics::CheckSphere({-3, 0, 0}, 0.1f)) << "the ball's collider is disabled";
}

TEST_F(ColliderFiles, AnEnumerationNumberOutsideItsValuesIsAnError)
{
    try {
        GetRuntime().LoadScene("Bad");
        // Reached only if the load returns without throwing. An exception of another type passes
        // the handler below, and the test framework reports it as a failure.
        FAIL() << "a capsule along axis 5";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.GetFile(), "Scenes/Bad.json");
        EXPECT_NE(error.GetField().find("m_Direction"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("outside 0..2"), std::string::npos) << error.what();
    }
}

TEST_F(ColliderFiles, LayerMasksAreWrittenAsLayerNames)
{
    AssetDatabase& assets = GetRuntime().GetAssets();
    // The file lists the names the other way round; order doesn't matter, since each name only
    // sets its bit: 256 for layer 8 plus 512 for layer 9 gives 768.
    EXPECT_EQ(assets.Load<Probe>("Data/ToolProbe")->m_Mask, LayerMask::GetMask({"Obstacle", "Tool"}));
    // A plain number is taken as the bits themselves, here 1 and 2, though the settings name no
    // such layers.
    EXPECT_EQ(assets.Load<Probe>("Data/NumberProbe")->m_Mask, 6u);
    try {
        assets.Load<Probe>("Data/BadProbe");
        FAIL() << "an unknown layer";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.GetField(), "m_Mask");
        // The quotes belong to the search, so a message naming only the valid "Tool" doesn't pass.
        EXPECT_NE(std::string(error.what()).find("\"Tools\""), std::string::npos);
    }
}
