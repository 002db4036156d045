// The level's object between the phases: built as a stack of plates when pouring ends, carried to
// the soaking spot and to the forge, where the passive objects come in after it.

#include "game/data/MetalData.h"
#include "game/data/PassiveObjectData.h"
#include "game/flow/GameManager.h"
#include "game/forging/MetalObject_Mesh.h"
#include "game/fsm/FSMManager.h"
#include "game/object/MetalObject.h"
#include "game/object/MetalObject_Container.h"
#include "game/object/PassiveManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Game;

// Takes the running game from one phase to the next and records the state in which the passive
// sequence hands over. A test first changes the level with PlayLevel, then enters
// SOAKING_TRANSITION and, if it needs the passive part, PASSIVE. RunUntilReported then steps
// frames until OnPhase has seen FORGE.
class ObjectTransition : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        GetRuntime().LoadScene("Game");
        RunFrames(2);
        m_Game = GameManager::Instance().Get();
        m_Passive = PassiveManager::Instance().Get();
        ASSERT_TRUE(m_Game && m_Passive);
        // The handler captures this fixture, so the token is kept for TearDown to remove it before
        // the fixture is destroyed.
        m_PhaseToken = FSMManager::onGamePhaseChanged().Subscribe([this](GamePhase, GamePhase _New) { OnPhase(_New); });
    }
    void TearDown() override
    {
        FSMManager::onGamePhaseChanged().Unsubscribe(m_PhaseToken);
        RuntimeFixture::TearDown();
    }
    // The current level, changed by _Change, with a metal chosen for every pour.
    LevelData& PlayLevel(const std::function<void(LevelData&)>& _Change)
    {
        // The level is copied so that _Change does not alter the one the game loaded. The copy is
        // shallow: passive objects are still shared through their pointers, so a test replaces or
        // clears the list rather than editing its entries.
        auto level = std::make_shared<LevelData>(*m_Game->m_CurrentLevel);
        _Change(*level);
        m_Game->m_CurrentLevel = level;
        // This comes after _Change because the number of metals follows the pouring count: a count
        // of 3 gives three copper entries.
        m_Game->m_Metals.assign(static_cast<size_t>(level->m_PouringCount), Resources::Load<MetalData>("Metals/Copper"));
        return *level;
    }
    void OnPhase(GamePhase _New)
    {
        // What the passive sequence left when it reported (the forge leaves the object where it is).
        if (_New != GamePhase::FORGE) return;
        const Transform* container = m_Passive->m_Container->GetTransform();
        // The values are taken inside the phase callback, since the container may have moved on by
        // the time RunFrames returns to the test.
        m_ReportedAt = Time::FrameCount();
        m_ReportedPosition = container->GetPosition();
        m_ReportedRotation = container->GetRotation();
    }
    int64_t RunUntilReported(int _Limit = 400)
    {
        // A limit of 400 frames ends the wait if FORGE never comes. The result is then still -1,
        // which the callers reject by asserting that it is at least 0.
        for (int frame = 0; frame < _Limit && m_ReportedAt < 0; ++frame) RunFrames(1);
        return m_ReportedAt;
    }
    GameManager* m_Game = nullptr;
    PassiveManager* m_Passive = nullptr;
    EventToken m_PhaseToken = 0;
    // Frame numbers start at 0, so -1 stands for no report yet.
    int64_t m_ReportedAt = -1;
    Vector3 m_ReportedPosition{0.0f};
    Quaternion m_ReportedRotation = QuaternionIdentity;
};

TEST_F(ObjectTransition, TheObjectIsAStackOfPlatesOnePerPourTheLastOnTop)
{
    PlayLevel([](LevelData& _L) {
        _L.m_PouringCount = 3;
        _L.m_BorderHeight = 0.1f;
    });
    FSMManager::Instance()->ChangePhase(GamePhase::SOAKING_TRANSITION);
    const MetalObject_Container& container = *m_Passive->m_Container;
    ASSERT_EQ(container.m_Objects.size(), 3u);
    // The plates sit at local heights 0, 0.1 and 0.2, in the order of their pours.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(AreEqual(container.m_Objects[static_cast<size_t>(i)]->GetTransform()->GetLocalPosition(), Vector3(0, 0.1f * static_cast<float>(i), 0)));
    EXPECT_EQ(container.GetMetalObject(), container.m_Objects.back());
    // The height is that of the top plate's origin, two border heights above the container for
    // three plates, not three.
    EXPECT_NEAR(container.GetHeight(), container.GetTransform()->GetPosition().y + 0.2f, 1e-4f);
    // Hot from the mould: each plate glows; its forge overlay is off until the forge.
    for (const Ref<MetalObject>& plate : container.m_Objects) {
        EXPECT_TRUE(plate->m_Bloom);
        // A single material on the renderer means that no overlay material has been added.
        EXPECT_EQ(MetalObject_Mesh::Of(*plate).m_MeshRenderer->GetSharedMaterials().size(), 1u);
    }
}

// One end shape with the world position and the turn about the up axis, in degrees, that the
// container must have when FORGE is reported.
struct PassiveCase {
    const char* name;
    bool shield;
    Vector3 position;
    float yaw;
};

class PassiveMove : public ObjectTransition, public ::testing::WithParamInterface<PassiveCase> {};

TEST_P(PassiveMove, EndsAtTheWorkSpotAndReportsOnThatFrameWithoutPassiveObjects)
{
    const PassiveCase& c = GetParam();
    PlayLevel([&](LevelData& _L) {
        // Exactly one of the two ends is set, so the case alone decides which work spot is used.
        _L.m_HasShieldEnd = c.shield;
        _L.m_HasSwordEnd = !c.shield;
        // Each passive object would add its own duration, so the list is emptied to time the move
        // alone.
        _L.m_PassiveObjects.clear();
    });
    FSMManager::Instance()->ChangePhase(GamePhase::SOAKING_TRANSITION);
    RunFrames(90);
    const int64_t started = Time::FrameCount();
    FSMManager::Instance()->ChangePhase(GamePhase::PASSIVE);
    ASSERT_GE(RunUntilReported(), 0);
    // Seconds become frames at 60 per second. The margin of one and a half frames allows for the
    // step on which the duration runs out.
    EXPECT_NEAR(static_cast<float>(m_ReportedAt - started), m_Passive->m_PassiveDuration * 60.0f, 1.5f);
    EXPECT_TRUE(AreEqual(m_ReportedPosition, c.position));
    EXPECT_LT(QuatAngle(m_ReportedRotation, AngleAxis(c.yaw, VectorUp)), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PassiveMove,
                         ::testing::Values(PassiveCase{"Shield", true, Vector3(0, 0, 0), 0.0f}, PassiveCase{"Sword", false, Vector3(1, 0, 0), 90.0f}),
                         [](const auto& _Info) { return std::string(_Info.param.name); });

TEST_F(ObjectTransition, PassiveObjectsComeInOneAfterAnotherAndEndWhereTheirCurveLeavesThem)
{
    GameObject* model = GameObject::Create("Marker");
    // Both entries below name this one inactive model, yet two children called Marker are expected
    // in the container: each entry must bring in its own copy and keep the name.
    model->SetActive(false);
    auto there = std::make_shared<PassiveObjectData>();
    there->m_From = Vector3(0, 0, -5);
    there->m_To = Vector3(0, 0.5f, -3);
    there->m_Duration = 0.5f;
    there->m_Curve = AnimationCurve::Linear(0, 0, 1, 1);
    there->m_Models = {model};
    // Copied after the fields are filled in, so the two entries differ only in their curve.
    auto andBack = std::make_shared<PassiveObjectData>(*there);
    andBack->m_Curve = AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}}); // up and down again: it ends at 0
    PlayLevel([&](LevelData& _L) {
        _L.m_PassiveObjects = {there, andBack};
    });
    FSMManager::Instance()->ChangePhase(GamePhase::SOAKING_TRANSITION);
    RunFrames(90);
    const int64_t started = Time::FrameCount();
    FSMManager::Instance()->ChangePhase(GamePhase::PASSIVE);
    ASSERT_GE(RunUntilReported(), 0);
    // The two half seconds add up because the second object waits for the first. Run side by side
    // they would end 30 frames sooner, far outside the margin of 3.
    EXPECT_NEAR(static_cast<float>(m_ReportedAt - started), (m_Passive->m_PassiveDuration + 0.5f + 0.5f) * 60.0f, 3.0f);
    std::vector<Transform*> markers;
    for (Transform* child : m_Passive->m_Container->GetTransform()->GetChildren()) {
        if (child->GetGameObject()->GetName() == "Marker") markers.push_back(child);
    }
    ASSERT_EQ(markers.size(), 2u);
    // The curve's last value blends from m_From to m_To: ending at 1 leaves the first marker at
    // m_To, ending at 0 brings the second back to m_From. The children are expected in the order
    // in which they came in.
    EXPECT_TRUE(AreEqual(markers[0]->GetLocalPosition(), Vector3(0, 0.5f, -3)));
    EXPECT_TRUE(AreEqual(markers[1]->GetLocalPosition(), Vector3(0, 0, -5)));
}
