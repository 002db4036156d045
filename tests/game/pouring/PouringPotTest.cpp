/*
 * Plays a pouring pot and its stream, built from the game's templates, frame by frame and checks
 * position, tilt, look and callbacks along the way. The fixture creates the pot and hands it a
 * metal. A pour then runs in a fixed order: the pot arrives, tilts, and once fully tilted releases
 * a stream, until a stop tips it back. Callbacks only raise flags or counters, so a test runs
 * frames until one changes, then often runs some more to catch a repeated call. The last test
 * leaves the pot alone and checks the stream's geometry directly.
 */
#include "game/data/MetalData.h"
#include "game/fx/SelectiveBloom.h"
#include "game/pouring/PouringDrop.h"
#include "game/pouring/PouringEmitter.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Instantiate.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Game;

// The pot and its stream, from the game's own templates.
class Pot : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        // Must come first: the lines below load assets through the runtime that the base fixture
        // provides.
        RuntimeFixture::SetUp();
        m_Metal = Resources::Load<MetalData>("Metals/Copper");
        GameObject* prefab = GetRuntime().GetAssets().LoadTemplate("Templates/Pouring/Pot");
        m_Pot = Instantiate(*prefab, Vector3(0.78f, 0.0f, 0.0f), QuaternionIdentity)->GetComponent<PouringEmitter>();
        m_Pot->SetMetal(m_Metal);
    }
    // Runs frames until _Done holds, at most _Limit of them; how many it took.
    int RunUntil(const std::function<bool()>& _Done, int _Limit = 600)
    {
        int frames = 0;
        // The condition is tested before each frame, so one that already holds costs no frame. A
        // result equal to _Limit doesn't prove a timeout, so callers check the condition itself.
        while (!_Done() && frames < _Limit) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }
    void Arrive()
    {
        bool arrived = false;
        m_Pot->Appear([&] { arrived = true; });
        RunUntil([&] { return arrived; });
        ASSERT_TRUE(arrived);
    }
    // The tilt about z, in -180..180.
    float Tilt() const { return std::fmod(m_Pot->m_Recipe->GetTransform()->GetEulerAngles().z + 180.0f, 360.0f) - 180.0f; }
    // The pot only ever turns about z: its up axis stays in the x-y plane.
    bool TurnsAboutZOnly() const { return std::abs(m_Pot->m_Recipe->GetTransform()->Up().z) < 1e-4f; }
    // Searches the whole scene rather than reading m_Drop, so a stream the pot no longer refers to
    // would still be found.
    std::vector<PouringDrop*> Streams() const { return FindObjectsOfType<PouringDrop>(); }

    std::shared_ptr<const MetalData> m_Metal;
    PouringEmitter* m_Pot = nullptr;
};

TEST_F(Pot, ComesDownFromTwiceItsHeightHiddenUntilThen)
{
    EXPECT_FALSE(m_Pot->m_Model->IsActiveSelf());
    const float height = m_Pot->m_Height;
    int calls = 0;
    m_Pot->Appear([&] { ++calls; });
    EXPECT_TRUE(m_Pot->m_Model->IsActiveSelf());
    RunFrames(1);
    // The descent goes from twice the height to the height, so 1.5 is its midpoint: one frame must
    // cover less than half of it.
    EXPECT_GT(m_Pot->GetTransform()->GetPosition().y, height * 1.5f);
    RunUntil([&] { return calls > 0; });
    // Extra frames, so that a second callback or an overshoot past the resting place would show
    // below.
    RunFrames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(AreEqual(m_Pot->GetTransform()->GetPosition(), Vector3(0.78f, height, 0.0f)));
    EXPECT_TRUE(AreEqual(m_Pot->m_LiquidInitialPosition, m_Pot->m_LiquidRenderer->GetTransform()->GetLocalPosition()));
    // The molten surface shows the metal and glows in its colour.
    EXPECT_EQ(m_Pot->m_LiquidRenderer->GetSharedMaterial(), m_Metal->m_Material);
    EXPECT_EQ(m_Pot->m_LiquidBloom->Color, m_Metal->m_BloomColor);
    EXPECT_FLOAT_EQ(m_Pot->m_LiquidBloom->Strength, m_Metal->m_BloomIntensity);
}

TEST_F(Pot, AReleaseBeforeTheTiltEndsTipsBackWithoutAStream)
{
    Arrive();
    int tilted = 0, stopped = 0;
    m_Pot->PotInclination([&] { ++tilted; });
    // Few enough frames to stop in mid-tilt; the two bounds below confirm that the pot has left
    // upright and not yet reached full tilt.
    RunFrames(5);
    const float partway = Tilt();
    EXPECT_GT(partway, 1.0f);
    EXPECT_LT(partway, m_Pot->m_InclinationDegree - 1.0f);
    m_Pot->StopPouring([&] { ++stopped; });
    // The tip-back takes over from where the pot is: it never tilts further.
    float previous = partway;
    // The checks sit in the condition, so they run straight after the stop and again after each
    // frame, against the tilt seen just before.
    RunUntil([&] {
        EXPECT_LE(Tilt(), previous + 1e-3f);
        EXPECT_TRUE(TurnsAboutZOnly());
        previous = Tilt();
        return stopped > 0;
    });
    // Leaves time for a late tilt callback or a stray stream to appear before the counts are
    // checked.
    RunFrames(60);
    EXPECT_EQ(stopped, 1); // upright, and no stream to drain
    EXPECT_EQ(tilted, 0);
    EXPECT_TRUE(Streams().empty());
    EXPECT_FALSE(m_Pot->m_Drop);
    EXPECT_NEAR(Tilt(), 0.0f, 1e-3f);
    EXPECT_TRUE(AreEqual(m_Pot->m_LiquidRenderer->GetTransform()->GetLocalPosition(), m_Pot->m_LiquidInitialPosition));
}

TEST_F(Pot, AFinishedTiltReleasesAStreamThatReportsOnceWhenNineTenthsDown)
{
    Arrive();
    int landed = 0;
    m_Pot->PotInclination([&] { ++landed; });
    RunUntil([&] { return static_cast<bool>(m_Pot->m_Drop); });
    ASSERT_TRUE(m_Pot->m_Drop);
    EXPECT_NEAR(Tilt(), m_Pot->m_InclinationDegree, 1e-3f);
    PouringDrop& stream = *m_Pot->m_Drop;
    EXPECT_TRUE(AreEqual(stream.GetTransform()->GetPosition(), m_Pot->m_DropAnchor->GetTransform()->GetPosition()));
    EXPECT_EQ(stream.m_MeshRenderer->GetMaterial()->GetColor(), m_Metal->m_Color);
    // The stream glows at half the metal's strength, while the surface in the pot uses all of it:
    // an intensity of 1.6 gives 0.8 here.
    EXPECT_FLOAT_EQ(stream.m_Bloom->Strength, m_Metal->m_BloomIntensity * 0.5f);

    // The floor is at y = 0, so the stream's height is also its full length. Mesh bounds are
    // local: from y = 2 the lowest vertex ends at -2.
    const float total = stream.GetTransform()->GetPosition().y;
    RunUntil([&] { return landed > 0; });
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(stream.m_Mesh->GetName(), "Pouring");
    // It keeps growing to the floor, and reports no more.
    RunFrames(60);
    EXPECT_EQ(landed, 1);
    EXPECT_NEAR(stream.m_Mesh->GetBounds().Min().y, -total, 1e-3f);
}

TEST_F(Pot, StoppingAPourCallsBackWhenUprightAndWhenTheStreamHasDrained)
{
    Arrive();
    m_Pot->PotInclination({});
    RunUntil([&] { return static_cast<bool>(m_Pot->m_Drop); });
    RunFrames(40);
    int calls = 0;
    // One callback serves two events, pot upright and stream drained, so it runs twice here but
    // once when no stream was released. Code that waits for the end of a pour has to allow for
    // both.
    m_Pot->StopPouring([&] { ++calls; });
    // A fixed run instead of waiting for the second call, so that a third would be counted too.
    RunFrames(120);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(Streams().empty());
    EXPECT_FALSE(m_Pot->m_Drop);
}

TEST_F(Pot, LeavesUpwardsAndSwitchesItselfOff)
{
    Arrive();
    int gone = 0;
    m_Pot->Disappear([&] { ++gone; });
    // Checked before any frame runs: pouring is barred from the moment of the call, not from when
    // the pot is gone.
    EXPECT_FALSE(m_Pot->IsSpreadable());
    RunUntil([&] { return gone > 0; });
    EXPECT_EQ(gone, 1);
    EXPECT_NEAR(m_Pot->GetTransform()->GetPosition().y, 2.0f * m_Pot->m_Height, 1e-3f);
    EXPECT_FALSE(m_Pot->GetGameObject()->IsActiveSelf());
}

TEST_F(Pot, TheStreamTubeHasOneRingPerStepAndAClosingRing)
{
    // From 0 to 0.3 the rings start at 0, 0.12 and 0.24, and the closing one lies at 0.3, hence 3
    // + 1. With equal ends only the closing ring is left, without triangles.
    struct Case {
        float from, to;
        size_t rings;     // rings with triangles, plus the bottom ring
    };
    // 30 degrees apart: 12 vertices a ring; rings 0.12 apart.
    const Case cases[] = {{0.0f, 0.0f, 1}, {0.5f, 0.5f, 1}, {0.0f, 0.3f, 3 + 1}, {0.2f, 0.45f, 3 + 1}};
    GameObject* prefab = GetRuntime().GetAssets().LoadTemplate("Templates/Pouring/Stream");
    PouringDrop* stream = Instantiate(*prefab, Vector3(0, 2, 0), QuaternionIdentity)->GetComponent<PouringDrop>();
    // RefreshLink is called directly here, with no pour and no frames run, so the test supplies
    // the mesh. All cases share it, so the exact counts also show that each call replaces the
    // earlier geometry.
    stream->m_Mesh = std::make_shared<Mesh>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        stream->RefreshLink(c.from, c.to, 2.0f);
        const Mesh& mesh = *stream->m_Mesh;
        EXPECT_EQ(mesh.GetVertices().size(), c.rings * 12);
        // Each gap between rings is 12 quads of two triangles: four rings give 3 * 12 * 2 * 3 =
        // 216 indices.
        EXPECT_EQ(mesh.GetTriangles().size(), (c.rings - 1) * 12 * 2 * 3);
        // The last ring lies at the bottom end, with the radius of the curve's end.
        const Vector3 last = mesh.GetVertices()[(c.rings - 1) * 12];
        const float radius = stream->m_RadiusRange.x + (stream->m_RadiusRange.y - stream->m_RadiusRange.x) * stream->m_RadiusCurve.Evaluate(1.0f);
        EXPECT_TRUE(AreEqual(last, Vector3(radius, -c.to, 0.0f)));
        EXPECT_EQ(stream->m_MeshFilter->GetSharedMesh(), stream->m_Mesh);
    }
    // The tube's faces look outwards.
    stream->RefreshLink(0.0f, 1.0f, 2.0f);
    const Mesh& mesh = *stream->m_Mesh;
    const auto& v = mesh.GetVertices();
    const auto& t = mesh.GetTriangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        // The tube runs along the local y axis, so the centre with its y dropped points straight
        // out from the axis.
        const Vector3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
        // The cross product follows the winding order: swapping two indices of a triangle would
        // turn it inwards and make the dot product negative.
        const Vector3 facing = Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        ASSERT_GT(Dot(facing, Vector3(centre.x, 0, centre.z)), 0.0f) << "triangle " << i / 3;
    }
}
