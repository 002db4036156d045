/*
 * Cuts hierarchies of meshes, colliders, bodies and joints with a plane and checks the two pieces.
 * The original object becomes the negative piece and a copy of it the positive one. SliceNow cuts
 * within the call, while Slice takes a request whose cut and handlers come in a later frame, so
 * those tests run frames before they look. The fixture builds the fighter and gathers meshes,
 * volumes and enabled colliders of a piece; NotingSliceable writes what it is told into the
 * fixture's journal, where order and frame numbers can be compared.
 */
#include "platform/animation/Animator.h"
#include "platform/assets/Fields.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/geometry/MeshSlicer.h"
#include "platform/geometry/MeshSplit.h"
#include "platform/geometry/SliceRunner.h"
#include "platform/geometry/Sliceable.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BallJoint.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Shader.h"
#include "tests/platform/core/TestComponents.h"
#include "tests/platform/geometry/MeshChecks.h"
#include "tests/support/PrimitiveFighter.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;

namespace {

// A sliceable that notes what the slicer tells it.
class NotingSliceable : public Sliceable {
    FORGE_OBJECT_TYPE(NotingSliceable, Sliceable)
public:
    // Null until a test's fixture points it at its own list; without one OnSliceFinished notes
    // nothing.
    std::vector<std::string>* journal = nullptr;
    void OnSliceFinished(const SliceResult& _Result) override
    {
        if (!journal) return;
        // The pieces are looked at only after m_IsCut, since on a miss both references are empty.
        const bool runners = _Result.m_IsCut && _Result.m_Negative->GetComponent<SliceRunner>() && _Result.m_Positive->GetComponent<SliceRunner>();
        // Gives for example "finished 12 cut with runners" or "finished 12 missed"; the frame
        // number lets a test tell when the handler ran.
        journal->push_back("finished " + std::to_string(Time::FrameCount()) + (_Result.m_IsCut ? " cut" : " missed") + (runners ? " with runners" : ""));
    }
};

FORGE_DEFINE_TYPE(NotingSliceable)
void NotingSliceable::DeclareFields(Fields<NotingSliceable>&) {}

class Slicing : public RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        // Skin and inside are two separate materials, so that a cap's material can be told from
        // the outer one by comparing pointers.
        m_Skin = std::make_shared<Material>(Shader::Find("Forge/Lit"));
        m_Inside = std::make_shared<Material>(Shader::Find("Forge/Unlit"));
    }

    // The primitive fighter, sliceable with the inside material.
    GameObject* MakeFighter(const Vector3& _At)
    {
        GameObject* root = MakePrimitiveFighter(_At, m_Skin);
        auto* sliceable = root->AddComponent<NotingSliceable>();
        sliceable->m_CutMaterial = m_Inside;
        sliceable->journal = &m_Journal;
        return root;
    }

    // The matrix is taken when the part is gathered and does not follow later movement, while the
    // mesh is read through the filter and so is the current one.
    struct MeshPart {
        const MeshFilter* filter;
        Matrix4x4 world;
    };
    static std::vector<MeshPart> Meshes(const GameObject& _Piece)
    {
        std::vector<MeshPart> parts;
        for (const MeshFilter* filter : _Piece.GetComponentsInChildren<MeshFilter>(true)) {
            // Filters without a mesh are left out, so a part counts on a piece only where it has
            // some shape there. The count of pieces in the first test relies on this.
            if (filter->GetSharedMesh()) parts.push_back({filter, filter->GetTransform()->LocalToWorldMatrix()});
        }
        return parts;
    }
    static float WorldVolume(const GameObject& _Piece)
    {
        float volume = 0.0f;
        // A mesh's volume is in its own space; the determinant of the matrix without its
        // translation turns it into world volume. A scale of 2 on all axes gives a factor of 8, a
        // rotation a factor of 1.
        for (const MeshPart& part : Meshes(_Piece)) volume += MeshSplit::Volume(*part.filter->GetSharedMesh()) * glm::determinant(glm::mat3(part.world));
        return volume;
    }
    // Only enabled colliders: until the frame of a cut is over, the replaced ones can still be
    // found on the pieces.
    static std::vector<Collider*> LiveColliders(const GameObject& _Piece)
    {
        std::vector<Collider*> live;
        for (Collider* collider : _Piece.GetComponentsInChildren<Collider>(true)) {
            if (collider->IsEnabled()) live.push_back(collider);
        }
        return live;
    }

    std::shared_ptr<Material> m_Skin, m_Inside;
    std::vector<std::string> m_Journal;
};

// Across the torso from the right shoulder down to the left hip, through the right arm.
const Plane c_Diagonal({1.0f, 0.8f, 0.15f}, {0.0f, 1.15f, 0.0f});

} // namespace

TEST_F(Slicing, EveryCrossedMeshIsSplitIntoClosedPiecesThatShareTheVolume)
{
    GameObject* fighter = MakeFighter({2, 0, 1});
    // The same cut as c_Diagonal, its point moved along with the fighter: (0, 1.15, 0) + (2, 0,
    // 1).
    const Plane plane({1.0f, 0.8f, 0.15f}, Vector3(2.0f, 1.15f, 1.0f));
    // Volume and crossed parts are taken before the cut, because the fighter itself turns into one
    // of the pieces.
    const float volume = WorldVolume(*fighter);
    int crossed = 0, parts = 0;
    for (const MeshPart& part : Meshes(*fighter)) {
        ++parts;
        crossed += MeshSplit::Classify(*part.filter->GetSharedMesh(), part.world, plane) == PlaneSide::BOTH ? 1 : 0;
    }
    // Guards the checks below against a plane that crosses too little, or leaves too few parts
    // whole, to show anything.
    ASSERT_GE(crossed, 2) << "the torso and an arm at least";
    ASSERT_GT(parts - crossed, 2);

    const SliceResult result = MeshSlicer::SliceNow({plane, SliceTarget::Hierarchy(*fighter)});
    ASSERT_TRUE(result.m_IsCut);
    EXPECT_EQ(result.m_Negative.Get(), fighter);
    ASSERT_TRUE(result.m_Positive);
    EXPECT_NE(result.m_Positive.Get(), fighter);
    EXPECT_EQ(result.m_Positive->GetTransform()->GetPosition(), fighter->GetTransform()->GetPosition());
    EXPECT_TRUE(result.m_Positive->GetComponent<NotingSliceable>()) << "the copy has the components of the original";

    EXPECT_NEAR(WorldVolume(*result.m_Negative) + WorldVolume(*result.m_Positive), volume, 1e-4f * volume);
    size_t pieces = 0;
    // The sign folds both sides into one test: a vertex 0.3 behind the plane has distance -0.3,
    // which times -1 passes for the negative piece and times 1 fails for the positive one.
    for (const auto& [piece, sign] : {std::pair{result.m_Negative.Get(), -1.0f}, std::pair{result.m_Positive.Get(), 1.0f}}) {
        for (const MeshPart& part : Meshes(*piece)) {
            ++pieces;
            const Mesh& mesh = *part.filter->GetSharedMesh();
            EXPECT_EQ(OpenEdges(mesh), "") << part.filter->GetName();
            for (const Vector3& v : mesh.GetVertices()) EXPECT_GE(sign * plane.GetDistanceToPoint(MultiplyPoint(part.world, v)), -1e-4f) << part.filter->GetName();
            const MeshRenderer* renderer = part.filter->GetComponent<MeshRenderer>();
            ASSERT_TRUE(renderer && renderer->IsEnabled()) << part.filter->GetName();
            // A cut part draws its caps with the inside material.
            if (mesh.GetSubMeshCount() == 2) {
                // Submesh 1 holds the caps, so the second material must be the inside one.
                EXPECT_EQ(renderer->GetSharedMaterials().size(), 2u);
                EXPECT_EQ(renderer->GetSharedMaterials()[1], m_Inside);
            }
        }
    }
    // A crossed part counts twice and any other once: with 10 parts of which 3 are crossed that is
    // 2 * 3 + 7 = 13, the same as 10 + 3.
    EXPECT_EQ(pieces, static_cast<size_t>(parts + crossed)) << "crossed parts on both pieces, the others on one";
}

TEST_F(Slicing, CollidersAreFittedToThePiecesAndBodiesCarriedOver)
{
    GameObject* fighter = MakeFighter({0, 0, 0});
    Rigidbody* body = fighter->GetComponent<Rigidbody>();
    body->SetVelocity({1, 2, 3});
    body->SetAngularVelocity({0, 1, 0});
    const size_t before = LiveColliders(*fighter).size();
    const SliceResult result = MeshSlicer::SliceNow({c_Diagonal, SliceTarget::Hierarchy(*fighter)});
    ASSERT_TRUE(result.m_IsCut);

    // The torso's box was crossed: on both pieces a trigger mesh collider of its half took its
    // place, found first.
    for (GameObject* piece : {result.m_Negative.Get(), result.m_Positive.Get()}) {
        Collider* torso = piece->GetTransform()->Find("Torso")->GetGameObject()->GetComponent<Collider>();
        ASSERT_TRUE(dynamic_cast<MeshCollider*>(torso));
        EXPECT_TRUE(torso->IsTrigger());
        EXPECT_TRUE(torso->IsEnabled());
    }
    size_t after = 0;
    for (const auto& [piece, sign] : {std::pair{result.m_Negative.Get(), -1.0f}, std::pair{result.m_Positive.Get(), 1.0f}}) {
        for (Collider* collider : LiveColliders(*piece)) {
            ++after;
            const auto* mesh = dynamic_cast<MeshCollider*>(collider);
            // Only mesh colliders have vertices to hold against the plane; the other shapes are
            // just counted.
            if (!mesh) continue;
            const Matrix4x4 world = collider->GetTransform()->LocalToWorldMatrix();
            for (const Vector3& v : mesh->GetMesh()->GetVertices()) EXPECT_GE(sign * c_Diagonal.GetDistanceToPoint(MultiplyPoint(world, v)), -1e-4f) << collider->GetName();
        }
    }
    // A crossed collider leaves one on each piece, so there are more than before, but not twice as
    // many as long as some lie wholly on one side.
    EXPECT_GT(after, before);
    EXPECT_LT(after, 2 * before) << "colliders wholly on one side are on that piece only";

    // The positive piece is the copy, so its body shows whether the velocities set on the original
    // were carried over. They must be there even while the body is kinematic.
    Rigidbody* copy = result.m_Positive->GetComponent<Rigidbody>();
    EXPECT_TRUE(copy->IsKinematic());
    EXPECT_EQ(copy->GetVelocity(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->GetAngularVelocity(), Vector3(0, 1, 0));

    // Once the frame is over the replaced colliders are gone, and the pieces fall apart as
    // loose bodies.
    RunFrames(1);
    for (GameObject* piece : {result.m_Negative.Get(), result.m_Positive.Get()}) {
        // Enabled and total counts agree only when no disabled, replaced collider is left.
        EXPECT_EQ(LiveColliders(*piece).size(), piece->GetComponentsInChildren<Collider>(true).size());
        for (Collider* collider : piece->GetComponentsInChildren<Collider>(true)) collider->SetTrigger(false);
        piece->GetComponent<Rigidbody>()->SetKinematic(false);
    }
    RunFrames(20);
    // Both bodies were given 2 m/s upwards; a third of a second of free fall at 9.81 m/s² takes
    // off about 3.27, leaving about -1.27.
    EXPECT_LT(result.m_Negative->GetComponent<Rigidbody>()->GetVelocity().y, -1.0f) << "thrown up at 2 m/s a third of a second ago";
    EXPECT_LT(result.m_Positive->GetComponent<Rigidbody>()->GetVelocity().y, -1.0f);
}

TEST_F(Slicing, APlaneThatMissesCutsNothing)
{
    GameObject* fighter = MakeFighter({0, 0, 0});
    const std::vector<MeshPart> parts = Meshes(*fighter);
    // Counts every transform, so a copy made for a cut that then misses would show up as extra
    // objects.
    const size_t objects = FindObjectsOfType<Transform>().size();
    // The first two planes are the same one above the head, facing up and down, so the fighter
    // lies once wholly on the negative and once wholly on the positive side. The third stands
    // beside it.
    for (const Plane& plane : {Plane({0, 1, 0}, {0, 2.5f, 0}), Plane({0, -1, 0}, {0, 2.5f, 0}), Plane({1, 0, 0}, {3, 0, 0})}) {
        const SliceResult result = MeshSlicer::SliceNow({plane, SliceTarget::Hierarchy(*fighter), std::string("extra")});
        EXPECT_FALSE(result.m_IsCut);
        EXPECT_FALSE(result.m_Negative);
        EXPECT_FALSE(result.m_Positive);
        // The extra data must come back even on a miss. any_cast needs the exact type, which is
        // why a std::string goes in and not a literal.
        EXPECT_EQ(std::any_cast<std::string>(result.m_ExtraData), "extra");
    }
    EXPECT_EQ(FindObjectsOfType<Transform>().size(), objects);
    const std::vector<MeshPart> still = Meshes(*fighter);
    ASSERT_EQ(still.size(), parts.size());
    // The very same mesh objects are expected, not equal copies.
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(still[i].filter->GetSharedMesh(), parts[i].filter->GetSharedMesh());

    // Asked for through the sliceable, the handlers hear of the miss in the next frame.
    bool called = false;
    fighter->GetComponent<Sliceable>()->Slice(Plane({0, 1, 0}, {0, 2.5f, 0}), 0, [&](const SliceResult& _Result) { called = !_Result.m_IsCut; });
    RunFrames(1);
    EXPECT_TRUE(called);
    // One note in all: the three SliceNow calls above told the sliceable nothing, only the request
    // made through it did.
    ASSERT_EQ(m_Journal.size(), 1u);
    EXPECT_NE(m_Journal[0].find("missed"), std::string::npos);
}

TEST_F(Slicing, HandlersRunInALaterFrameTheFinishHandlerFirst)
{
    GameObject* fighter = MakeFighter({0, 0, 0});
    auto* sliceable = fighter->GetComponent<NotingSliceable>();
    SliceResult delivered;
    // The request is made from a component's Update, so it falls inside a running frame and the
    // delay until the handlers can be counted from there.
    auto* asker = GameObject::Create("Asker")->AddComponent<Recorder>();
    int64_t askedIn = -1;
    bool refused = false;
    asker->onUpdate = [&] {
        // Update runs again in the second frame; without this check it would ask for another cut.
        if (askedIn >= 0) return;
        askedIn = Time::FrameCount();
        sliceable->Slice(c_Diagonal, 7, [&](const SliceResult& _Result) {
            m_Journal.push_back("callback " + std::to_string(Time::FrameCount()));
            delivered = _Result;
        });
        // A second request while the first is under way is turned down.
        refused = !MeshSlicer::Slice({c_Diagonal, SliceTarget::Hierarchy(*fighter)}, {});
        EXPECT_TRUE(sliceable->IsSliceUnderWay());
    };
    RunFrames(1);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(m_Journal.empty()) << "nothing is cut in the frame of the request";
    EXPECT_EQ(FindObjectsOfType<NotingSliceable>().size(), 1u);

    RunFrames(1);
    const std::string frame = std::to_string(askedIn + 1);
    // Asked in frame 4, the journal must read "finished 5 cut with runners", then "callback 5".
    // Comparing the whole list also rules out a second call of either handler.
    ASSERT_EQ(m_Journal, (std::vector<std::string>{"finished " + frame + " cut with runners", "callback " + frame}));
    ASSERT_TRUE(delivered.m_IsCut);
    EXPECT_EQ(delivered.m_Negative.Get(), fighter);
    // The runners went with the end of that frame: both pieces can be cut again.
    EXPECT_FALSE(fighter->GetComponent<SliceRunner>());
    EXPECT_FALSE(delivered.m_Positive->GetComponent<SliceRunner>());
    EXPECT_FALSE(sliceable->IsSliceUnderWay());
}

TEST_F(Slicing, TheCutIsMadeInThePoseOfTheRequest)
{
    GameObject* fighter = MakeFighter({0, 0, 0});
    Transform* arm = fighter->GetTransform()->Find("Torso/ShoulderR/Arm");
    const Matrix4x4 asked = arm->LocalToWorldMatrix();
    // A level plane through a point 0.1 above the arm's origin in the arm's own space, worked out
    // from the pose at the request.
    const Plane plane({0, 1, 0}, MultiplyPoint(asked, Vector3(0, 0.1f, 0)));
    ASSERT_TRUE(MeshSlicer::Slice({plane, SliceTarget(*fighter, {})}, {}));
    // The arm swings on before the cut is applied.
    arm->GetParent()->SetLocalRotation(Euler(0, 0, 80));
    RunFrames(1);

    // The arm's caps lie where the plane was across the arm as it hung when the cut was asked.
    const Mesh& lower = *arm->GetGameObject()->GetComponent<MeshFilter>()->GetSharedMesh();
    int onPlane = 0;
    for (const Vector3& v : lower.GetVertices()) {
        // Mesh vertices are in the arm's own space and do not move with it. Placing them with the
        // matrix of the request shows where they were at that time.
        const float distance = plane.GetDistanceToPoint(MultiplyPoint(asked, v));
        EXPECT_LE(distance, 1e-4f);
        onPlane += std::abs(distance) < 1e-4f ? 1 : 0;
    }
    // Points on the plane prove that a cap was made; an uncut arm lying wholly below would pass
    // the check in the loop as well.
    EXPECT_GT(onPlane, 10);
}

TEST_F(Slicing, PiecesCanBeCutAgain)
{
    GameObject* fighter = MakeFighter({0, 0, 0});
    const float volume = WorldVolume(*fighter);
    const SliceResult first = MeshSlicer::SliceNow({c_Diagonal, SliceTarget::Hierarchy(*fighter)});
    // The frame clears away the colliders replaced by the first cut before the fighter is cut
    // again.
    RunFrames(1);
    // This normal points mostly down, so here the negative piece is the upper one.
    const SliceResult second = MeshSlicer::SliceNow({Plane({0.2f, -1.0f, 0.3f}, {0, 1.0f, 0}), SliceTarget::Hierarchy(*first.m_Negative)});
    RunFrames(1);
    ASSERT_TRUE(first.m_IsCut && second.m_IsCut);
    // The copy of a cut piece has the cut meshes, not the shapes the parts were made from.
    const float sum = WorldVolume(*second.m_Negative) + WorldVolume(*second.m_Positive) + WorldVolume(*first.m_Positive);
    EXPECT_NEAR(sum, volume, 1e-4f * volume);
    for (GameObject* piece : {second.m_Negative.Get(), second.m_Positive.Get()}) {
        for (const MeshPart& part : Meshes(*piece)) EXPECT_EQ(OpenEdges(*part.filter->GetSharedMesh()), "") << part.filter->GetName();
    }
}

TEST_F(Slicing, AnimatedPiecesKeepThePoseOfTheCut)
{
    // The enemy of the animation fixture raises its arm; cut halfway through the raise.
    StartRuntime(std::string(FORGE_TEST_FIXTURES) + "/animation");
    GetRuntime().LoadScene("Props");
    Animator* enemy = nullptr;
    for (Animator* animator : FindObjectsOfType<Animator>()) {
        if (animator->GetName() == "Enemy") enemy = animator;
    }
    ASSERT_TRUE(enemy);
    Transform* arm = enemy->GetTransform()->Find("Body/Arm");
    // Gives the arm a box 0.1 wide around its origin, which the upright plane through the arm's
    // position is sure to cross. Rebuild follows the shape and size it builds from.
    auto* filter = arm->GetGameObject()->AddComponent<PrimitiveMesh>();
    filter->m_Shape = PrimitiveShape::BOX;
    filter->m_Size = {0.1f, 0.6f, 0.1f};
    filter->Rebuild();
    arm->GetGameObject()->AddComponent<MeshRenderer>();
    enemy->SetBool("Attack", true);
    RunFrames(15);
    const Quaternion pose = arm->GetLocalRotation();
    // Makes sure the raise has really begun; with the arm still near its start the pose check at
    // the end would prove little.
    ASSERT_GT(QuatAngle(pose, Euler(0, 0, 10)), 20.0f) << "the arm is on its way up";

    ASSERT_TRUE(MeshSlicer::Slice({Plane({1, 0, 0}, arm->GetPosition()), SliceTarget::Hierarchy(*enemy->GetGameObject())}, {}));
    RunFrames(2);
    const auto animators = FindObjectsOfType<Animator>(true);
    int enemies = 0;
    for (Animator* animator : animators) {
        if (animator->GetName() != "Enemy") continue;
        ++enemies;
        // An animator left running would carry the arm on with the raise, so both pieces must have
        // theirs switched off.
        EXPECT_FALSE(animator->IsEnabled());
        EXPECT_LT(QuatAngle(animator->GetTransform()->Find("Body/Arm")->GetLocalRotation(), pose), 3.0f);
    }
    // The original and its copy, which has the same name.
    EXPECT_EQ(enemies, 2);
}

namespace {

// A body of boxes, each with a mesh and a collider: a torso on the root with a thigh hanging
// from its hip by a ball joint and a shin from the thigh's knee by a hinge; every box 0.4 m wide,
// the torso from 1 to 2 m up, the thigh from 0.5 to 1, the shin from 0 to 0.5.
GameObject* MakeJointedLeg(const std::shared_ptr<Material>& _Skin)
{
    // Mesh and collider get the same size and are centred on the object, so each pivot passed in
    // stands at the middle of its box.
    auto box = [&](GameObject& _Object, float _Height) {
        auto* primitive = _Object.AddComponent<PrimitiveMesh>();
        primitive->m_Shape = PrimitiveShape::BOX;
        primitive->m_Size = {0.4f, _Height, 0.4f};
        primitive->Rebuild();
        _Object.AddComponent<MeshRenderer>()->SetSharedMaterial(_Skin);
        _Object.AddComponent<BoxCollider>()->m_Size = {0.4f, _Height, 0.4f};
    };
    GameObject* root = GameObject::Create("Body");
    GameObject* torso = AddPivot(*root, "Torso", {0, 1.5f, 0}, VectorZero);
    box(*torso, 1.0f);
    // The torso's body sits on the root, while its mesh and collider are on a child.
    root->AddComponent<Rigidbody>();
    // Thigh and shin objects stand at the hip (y = 1) and the knee (y = 0.5), and their boxes hang
    // on a child half a box lower: the thigh's middle is at 1 - 0.25 = 0.75, the shin's at 0.5 -
    // 0.25 = 0.25.
    GameObject* thigh = AddPivot(*root, "Thigh", {0, 1.0f, 0}, VectorZero);
    box(*AddPivot(*thigh, "Mesh", {0, -0.25f, 0}, VectorZero), 0.5f);
    thigh->AddComponent<Rigidbody>();
    thigh->AddComponent<BallJoint>()->m_ConnectedBody = root->GetComponent<Rigidbody>();
    GameObject* shin = AddPivot(*thigh, "Shin", {0, -0.5f, 0}, VectorZero);
    box(*AddPivot(*shin, "Mesh", {0, -0.25f, 0}, VectorZero), 0.5f);
    shin->AddComponent<Rigidbody>();
    auto* knee = shin->AddComponent<HingeJoint>();
    knee->m_ConnectedBody = thigh->GetComponent<Rigidbody>();
    return root;
}

} // namespace

TEST_F(Slicing, PiecesKeepTheJointsOfTheirSideAndDropThoseCutThrough)
{
    // Which joints (hip, knee) and bodies (torso, thigh, shin) each piece keeps, for a cut level
    // through one of the parts; the negative piece is the lower one.
    struct Case {
        const char* name;
        float height;
        // Expected text in the order describe builds it: joints first, then torso, thigh and shin.
        // A change of order or spacing there must be made here too.
        const char* lower;
        const char* upper;
    };
    auto describe = [](GameObject& _Piece) {
        std::string held;
        for (const auto& [path, joint] : {std::pair{"Thigh", "hip "}, std::pair{"Thigh/Shin", "knee "}}) {
            const Joint* found = _Piece.GetTransform()->Find(path)->GetGameObject()->GetComponent<Joint>();
            // The pieces are described in the frame of the cut, so a joint or body that is still
            // found but disabled counts as dropped.
            if (found && found->IsEnabled()) held += joint;
        }
        // The root's body is expected on both pieces in each case, even where the torso's box lies
        // wholly above the plane.
        if (_Piece.GetComponent<Rigidbody>()->IsEnabled()) held += "torso";
        for (const auto& [path, body] : {std::pair{"Thigh", " thigh"}, std::pair{"Thigh/Shin", " shin"}}) {
            const Rigidbody* found = _Piece.GetTransform()->Find(path)->GetGameObject()->GetComponent<Rigidbody>();
            if (found && found->IsEnabled()) held += body;
        }
        return held;
    };
    // At 0.75 the thigh is crossed, so both pieces have a thigh body. The hip at 1 lies above and
    // stays with the upper piece, the knee at 0.5 lies below and stays with the lower one, as does
    // the shin.
    for (const Case& c : {Case{"through the torso", 1.5f, "hip knee torso thigh shin", "torso"},
                          Case{"through the thigh", 0.75f, "knee torso thigh shin", "hip torso thigh"},
                          Case{"through the shin", 0.25f, "torso shin", "hip knee torso thigh shin"}}) {
        SCOPED_TRACE(c.name);
        GameObject* body = MakeJointedLeg(m_Skin);
        RunFrames(1); // the joints take their rest
        const SliceResult result = MeshSlicer::SliceNow({Plane(VectorUp, Vector3(0, c.height, 0)), SliceTarget::Hierarchy(*body)});
        ASSERT_TRUE(result.m_IsCut);
        EXPECT_EQ(describe(*result.m_Negative), c.lower);
        EXPECT_EQ(describe(*result.m_Positive), c.upper);
        // The next case builds its body at the same place, so both pieces are destroyed and a
        // frame is run first.
        Destroy(result.m_Negative.Get());
        Destroy(result.m_Positive.Get());
        RunFrames(1);
    }
}
