/*
 * Checks the fade of a cooling glow first as plain arithmetic, then on a live renderer. The
 * component writes its colour and a falling strength to the renderer's own material, and once its
 * duration is over it leaves the strength at zero and removes itself.
 */
#include "game/fx/CoolingGlow.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Game;

class CoolingGlowTest : public TestSupport::RuntimeFixture {};

TEST(CoolingGlowLeft, DimsFastAtFirstAndReachesNothingAtTheEnd)
{
    struct Case {
        float time, duration, left;
    };
    // The values follow the square of the time left: 1.5 of 2 leaves a quarter, which gives
    // 0.0625. Past the end the result must be held at zero, since squaring 1 - 5/2 would give
    // 2.25.
    const Case cases[] = {
        {0.0f, 2.0f, 1.0f}, {1.0f, 2.0f, 0.25f}, {1.5f, 2.0f, 0.0625f}, {2.0f, 2.0f, 0.0f}, {5.0f, 2.0f, 0.0f},
        // No cooling time: dark at once, never a division by zero.
        {0.0f, 0.0f, 0.0f}, {1.0f, -1.0f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(CoolingGlow::Left(c.time, c.duration), c.left) << c.time << " of " << c.duration;
}

TEST_F(CoolingGlowTest, LightsTheRenderersOwnMaterialThenGoesDarkAndLeaves)
{
    GameObject* plate = GameObject::Create("plate");
    plate->SetActive(false);
    auto* renderer = plate->AddComponent<MeshRenderer>();
    auto shared = std::make_shared<Material>(Shader::Find("Forge/Lit"));
    renderer->SetSharedMaterial(shared);
    // A Ref tests false once its component is destroyed, which the check after cooling relies on.
    Ref<CoolingGlow> glow = plate->AddComponent<CoolingGlow>();
    glow->m_Color = Color(1.0f, 0.4f, 0.1f, 1.0f);
    glow->m_Strength = 2.0f;
    glow->m_Duration = 1.0f;
    plate->SetActive(true);
    RunFrames(1);
    const Material& own = *renderer->GetMaterial();
    EXPECT_EQ(own.GetColor("_EmissionColor"), Color(1.0f, 0.4f, 0.1f, 1.0f));
    const float early = own.GetFloat("_EmissionStrength");
    // One frame of 1/60 s leaves 2 * (59/60)^2, about 1.93.
    EXPECT_GT(early, 1.8f);
    RunFrames(30);
    EXPECT_NEAR(own.GetFloat("_EmissionStrength"), 2.0f * CoolingGlow::Left(glow->m_Time, 1.0f), 1e-5f);
    EXPECT_LT(own.GetFloat("_EmissionStrength"), early);
    // 71 frames in all, 1.18 s, so the duration of 1 s has passed.
    RunFrames(40);
    EXPECT_FALSE(glow) << "cooled: the component is gone";
    EXPECT_EQ(renderer->GetMaterial()->GetFloat("_EmissionStrength"), 0.0f);
    EXPECT_EQ(shared->GetFloat("_EmissionStrength"), 1.0f) << "the shared material stays as it was";
}
