#include "game/fx/AutoRotate.h"
#include "game/fx/Rotate.h"
#include "game/fx/SelfDestroy.h"
#include "game/fx/UV_Panning.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Game;

class Motion : public TestSupport::RuntimeFixture {};

TEST_F(Motion, SelfDestroyRemovesItsObjectOnTheFirstFrameAfterItsDelay)
{
    RunFrames(3); // created at a time other than zero
    Ref<GameObject> object = GameObject::Create("spark");
    object->AddComponent<SelfDestroy>();
    const float created = Time::GetTime();
    while (object) {
        const float frameTime = static_cast<float>(GetRuntime().GetWorld().GetTimeExact() + GetRuntime().GetWorld().GetDeltaTime());
        RunFrames(1);
        if (!object) {
            // Destroyed on the first frame that began more than 1 s after creation.
            EXPECT_GT(frameTime - created, 1.0f);
            EXPECT_LE(frameTime - created, 1.0f + 1.0f / 60.0f + 1e-4f);
        }
        ASSERT_LT(Time::FrameCount(), 200);
    }
}

TEST_F(Motion, RotateTurnsAboutTheLocalAxis)
{
    GameObject* object = GameObject::Create("blade");
    object->GetTransform()->SetRotation(Euler(90.0f, 0.0f, 0.0f));
    Rotate* rotate = object->AddComponent<Rotate>();
    rotate->m_Axis = VectorUp;
    rotate->m_Speed = 90.0f;
    RunFrames(61); // 61 updates of 1.5 degrees
    // About the object's own up, which points along world -z after the pitch, not about world up.
    const Quaternion expected = Euler(90.0f, 0.0f, 0.0f) * AngleAxis(91.5f, VectorUp);
    EXPECT_NEAR(std::fabs(Dot(object->GetTransform()->GetRotation(), expected)), 1.0f, 1e-4f);
}

TEST_F(Motion, AutoRotateTurnsTheSameAngleAboutXAndY)
{
    GameObject* object = GameObject::Create("gem");
    object->AddComponent<AutoRotate>()->m_Speed = 60.0f;
    RunFrames(1);
    const Quaternion step = Euler(1.0f, 1.0f, 0.0f);
    EXPECT_NEAR(std::fabs(Dot(object->GetTransform()->GetRotation(), step)), 1.0f, 1e-5f);
}

TEST_F(Motion, PanningScrollsTheRenderersOwnMaterialAndWritesEveryFrame)
{
    GameObject* object = GameObject::Create("lava");
    object->SetActive(false);
    auto* renderer = object->AddComponent<MeshRenderer>();
    auto shared = std::make_shared<Material>(Shader::Find("Forge/Unlit"));
    renderer->SetSharedMaterial(shared);
    auto* panning = object->AddComponent<UV_Panning>();
    panning->m_MeshRenderer = renderer;
    panning->m_PanOnX = true;
    panning->m_PanSpeedX = 0.6f;
    panning->m_PanSpeedY = 5.0f; // not scrolled: its flag is off
    object->SetActive(true);
    RunFrames(30);
    EXPECT_NEAR(renderer->GetMaterial()->GetMainTextureOffset().x, 0.3f, 1e-4f);
    EXPECT_EQ(renderer->GetMaterial()->GetMainTextureOffset().y, 0.0f);
    EXPECT_EQ(shared->GetMainTextureOffset(), Vector2(0.0f)) << "the shared material stays as it was";

    // With both flags off the offset is still written: a designer's change to it shows at once.
    panning->m_PanOnX = false;
    panning->m_PanOffset = Vector2(2.0f, 3.0f);
    RunFrames(1);
    EXPECT_EQ(renderer->GetMaterial()->GetMainTextureOffset(), Vector2(2.0f, 3.0f));
}
