/*
 * Checks the life of game objects and components: when hooks run, what destruction does, how
 * components are found and how transforms combine under a parent. Most tests build objects, run a
 * number of frames and compare the journal, a list shared by all recorders to which each hook adds
 * "label.Hook". Smaller component types defined here test lookup through base types and the choice
 * of which components get frame calls. The last tests separate errors that are logged from those
 * that end the frame.
 */
#include "platform/assets/Fields.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "tests/platform/core/TestComponents.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace TestSupport;
using ::testing::ElementsAre;

class Lifecycle : public RuntimeFixture {
protected:
    // The journal is static and outlives a test, so it is emptied here; otherwise lines from an
    // earlier test would show up in the next.
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        Recorder::Journal().clear();
    }
    // Adds a recorder to the given object, or to a new one named after the label. The label is set
    // only after AddComponent returns, so on an active object Awake and OnEnable have already been
    // noted as "recorder". On an inactive one they run later and carry the label.
    Recorder* Make(const std::string& _Label, GameObject* _Object = nullptr)
    {
        GameObject* object = _Object ? _Object : GameObject::Create(_Label);
        Recorder* recorder = object->AddComponent<Recorder>();
        recorder->m_Label = _Label;
        return recorder;
    }
    std::vector<std::string>& Journal() { return Recorder::Journal(); }
};

TEST_F(Lifecycle, HooksRunInFrameOrder)
{
    GameObject* object = GameObject::Create("a");
    // Awake and OnEnable run at once when added to an active object (label set after, so "recorder").
    Recorder* a = object->AddComponent<Recorder>();
    a->m_Label = "a";
    Make("b");
    EXPECT_THAT(Journal(), ElementsAre("recorder.Awake", "recorder.OnEnable", "recorder.Awake", "recorder.OnEnable"));
    Journal().clear();
    // Start comes once, before the first Update. Within a frame every Update runs before the first
    // LateUpdate, and components keep the order in which they were added.
    RunFrames(2);
    EXPECT_THAT(Journal(), ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                       "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(Lifecycle, InactiveObjectsGetNoCallsUntilActivated)
{
    GameObject* parent = GameObject::Create("parent");
    // The child itself stays active; its parent alone makes it inactive in the hierarchy, which is
    // enough to hold back even Awake.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    Recorder* recorder = Make("c", child);
    EXPECT_TRUE(Journal().empty());
    RunFrames(1);
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(child->IsActiveInHierarchy());

    parent->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("c.Awake", "c.OnEnable"));
    // Disabled before its first frame, so the recorder has not had Start yet. Start waits for the
    // first frame in which the component is enabled, while Awake isn't repeated.
    recorder->SetEnabled(false);
    RunFrames(1);
    EXPECT_THAT(Journal(), ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable"));
    recorder->SetEnabled(true);
    RunFrames(1);
    EXPECT_THAT(Journal(), ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"));
}

TEST_F(Lifecycle, DestroyTakesEffectAfterTheUpdatesAndReferencesReadAsNone)
{
    Recorder* victim = Make("victim");
    Recorder* killer = Make("killer");
    Ref<Recorder> victimRef = victim;
    Ref<GameObject> objectRef = victim->GetGameObject();
    Ref<Transform> transformRef = victim->GetTransform();
    bool seenDuringFrame = false;
    // The killer was made second, so the victim's Update has already run when this is called. The
    // victim still gets its LateUpdate in the same frame.
    killer->onUpdate = [&] {
        Destroy(victimRef->GetGameObject());
        // Destroy only marks the object: the reference still reads as set for the rest of the
        // update.
        seenDuringFrame = static_cast<bool>(victimRef);
    };
    RunFrames(1);
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(victimRef.Get(), nullptr);
    // Going through a dead reference throws instead of touching freed memory.
    EXPECT_THROW(victimRef->m_Speed = 1.0f, NullReferenceError);
    // Only the presence of these three lines is checked, not their order or what else was noted.
    EXPECT_THAT(Journal(), ::testing::IsSupersetOf({"victim.LateUpdate", "victim.OnDisable", "victim.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyingAParentDestroysItsChildren)
{
    GameObject* parent = GameObject::Create("parent");
    Recorder* child = Make("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    Ref<Recorder> childRef = child;
    Destroy(parent);
    RunFrames(1);
    EXPECT_FALSE(childRef);
    // Neither parent nor child is left in the scene, so the count drops to zero, not one.
    EXPECT_EQ(GetRuntime().GetWorld().GetActiveScene().GetObjectCount(), 0u);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsItsObject)
{
    Recorder* recorder = Make("r");
    Ref<Recorder> ref = recorder;
    Ref<GameObject> object = recorder->GetGameObject();
    // Destroy takes a component as well as an object; given a component, it removes just that one.
    Destroy(recorder);
    RunFrames(1);
    EXPECT_FALSE(ref);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, FindsComponentsOnChildrenParentsAndTheScene)
{
    GameObject* root = GameObject::Create("root");
    Recorder* onChild = Make("child");
    onChild->GetTransform()->SetParent(root->GetTransform());
    GameObject* hidden = GameObject::Create("hidden");
    hidden->GetTransform()->SetParent(root->GetTransform());
    Recorder* onHidden = Make("hidden", hidden);
    // Deactivated after the recorder was added. From here on the searches skip it unless called
    // with true, which turns a count of 1 into 2.
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), onChild);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The search upward starts at the object itself: it finds the transform of "hidden", not the
    // root's.
    EXPECT_EQ(onHidden->GetComponentInParent<Transform>(), hidden->GetTransform());
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(FindObjectOfType<Recorder>(), onChild);
    // Finding a child by name, unlike the component searches above, also returns inactive objects.
    EXPECT_EQ(root->GetTransform()->Find("hidden"), hidden->GetTransform());
}

namespace {

// Tools of a small family: a hammer is a tool, a sledge a hammer; a chisel is a tool and sharp.
class Tool : public Component {
    FORGE_OBJECT_TYPE(Tool, Component)
};
class Hammer : public Tool {
    FORGE_OBJECT_TYPE(Hammer, Tool)
};
class Sledge : public Hammer {
    FORGE_OBJECT_TYPE(Sledge, Hammer)
};
// Not a component and without a declared object type. Its virtual destructor makes it polymorphic.
class Sharp {
public:
    virtual ~Sharp() = default;
};
// Declares Tool as its base; Sharp is left out of the declaration, yet a lookup by Sharp must
// still find it.
class Chisel : public Tool, public Sharp {
    FORGE_OBJECT_TYPE(Chisel, Tool)
};
// Counts the frame calls it gets; a heavy striker inherits its hooks.
class Striker : public Component {
    FORGE_OBJECT_TYPE(Striker, Component)
public:
    int m_Updates = 0;
    int m_LateUpdates = 0;
    void Update() override { ++m_Updates; }
    void LateUpdate() override { ++m_LateUpdates; }
};
// Overrides nothing itself, so it gets frame calls only if inherited hooks are recognised.
class HeavyStriker : public Striker {
    FORGE_OBJECT_TYPE(HeavyStriker, Striker)
};
// The field declarations below are empty: these types have no fields to be read from data, and the
// striker's counters are deliberately plain members.
FORGE_DEFINE_TYPE(Striker)
FORGE_DEFINE_TYPE(HeavyStriker)
void Striker::DeclareFields(Fields<Striker>&) {}
void HeavyStriker::DeclareFields(Fields<HeavyStriker>&) {}
FORGE_DEFINE_TYPE(Tool)
FORGE_DEFINE_TYPE(Hammer)
FORGE_DEFINE_TYPE(Sledge)
FORGE_DEFINE_TYPE(Chisel)
void Tool::DeclareFields(Fields<Tool>&) {}
void Hammer::DeclareFields(Fields<Hammer>&) {}
void Sledge::DeclareFields(Fields<Sledge>&) {}
void Chisel::DeclareFields(Fields<Chisel>&) {}

} // namespace

TEST_F(Lifecycle, ComponentsAreFoundAsTheirTypeAndEveryTypeAboveIt)
{
    GameObject* bench = GameObject::Create("bench");
    Chisel* chisel = bench->AddComponent<Chisel>();
    Hammer* hammer = bench->AddComponent<Hammer>();
    Sledge* sledge = bench->AddComponent<Sledge>();

    // With several matches the component added first is returned, here the chisel. The lists keep
    // the same order.
    EXPECT_EQ(bench->GetComponent<Tool>(), chisel);
    EXPECT_THAT(bench->GetComponents<Tool>(), ElementsAre(chisel, hammer, sledge));
    EXPECT_EQ(bench->GetComponent<Hammer>(), hammer);
    EXPECT_THAT(bench->GetComponents<Hammer>(), ElementsAre(hammer, sledge));
    EXPECT_THAT(bench->GetComponents<Sledge>(), ElementsAre(sledge));
    // Sharp is the second base, so its address inside the chisel may differ from the chisel's own;
    // the cast makes the comparison use the right one.
    EXPECT_EQ(bench->GetComponent<Sharp>(), static_cast<Sharp*>(chisel)) << "an interface";
    // Every component matches here, and the transform comes first because the object has it from
    // its creation.
    EXPECT_EQ(bench->GetComponent<Component>(), bench->GetTransform());
    EXPECT_EQ(bench->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Hammer>(), hammer);
    EXPECT_EQ(FindObjectsOfType<Chisel>().size(), 1u);

    // IsA looks upward only: a sledge is a tool and is itself, but a hammer is not a sledge, and
    // siblings are not each other.
    EXPECT_TRUE(Sledge::StaticType().IsA(Tool::StaticType()));
    EXPECT_TRUE(Sledge::StaticType().IsA(Sledge::StaticType()));
    EXPECT_FALSE(Hammer::StaticType().IsA(Sledge::StaticType()));
    EXPECT_FALSE(Chisel::StaticType().IsA(Hammer::StaticType()));
    EXPECT_FALSE(Tool::StaticType().IsA(Transform::StaticType()));
    EXPECT_NE(Hammer::StaticType().GetId(), Chisel::StaticType().GetId());
}

// The frame calls only the components whose type has the hook, a base's included.
TEST_F(Lifecycle, UpdatesReachEveryTypeWithTheHookAndOnlyThose)
{
    EXPECT_TRUE(Recorder::StaticType().HasUpdate());
    EXPECT_TRUE(HeavyStriker::StaticType().HasUpdate());
    EXPECT_TRUE(HeavyStriker::StaticType().HasLateUpdate());
    EXPECT_FALSE(Tool::StaticType().HasUpdate());
    EXPECT_FALSE(Transform::StaticType().HasLateUpdate());

    GameObject* first = GameObject::Create("first");
    Striker* light = first->AddComponent<Striker>();
    // A component with neither hook, sitting between the two strikers, must not disturb their
    // calls.
    first->AddComponent<Hammer>();
    GameObject* second = GameObject::Create("second");
    HeavyStriker* heavy = second->AddComponent<HeavyStriker>();
    RunFrames(3);
    EXPECT_EQ(light->m_Updates, 3);
    EXPECT_EQ(heavy->m_Updates, 3);
    EXPECT_EQ(heavy->m_LateUpdates, 3);

    // Places freed by a destruction close up; what comes after still gets every call.
    Destroy(first);
    RunFrames(1);
    // Added after the fourth frame, so it sees only the last two. The heavy striker has 3 + 1 + 2
    // = 6 by then; a skipped or doubled call after the removal would change either number.
    Striker* late = GameObject::Create("late")->AddComponent<Striker>();
    RunFrames(2);
    EXPECT_EQ(heavy->m_Updates, 6);
    EXPECT_EQ(heavy->m_LateUpdates, 6);
    EXPECT_EQ(late->m_Updates, 2);
    EXPECT_EQ(late->m_LateUpdates, 2);
}

TEST_F(Lifecycle, ParentingComposesPlacementsAndKeepsTheWorldOne)
{
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform()->SetPosition(Vector3(10, 0, 0));
    parent->GetTransform()->SetRotation(Euler(0, 90, 0));
    parent->GetTransform()->SetLocalScale(Vector3(2.0f));
    GameObject* child = GameObject::Create("child");
    child->GetTransform()->SetPosition(Vector3(10, 0, 2));
    // SetParent keeps the world placement and works out new local values, so the order matters:
    // the child is placed in the world first.
    child->GetTransform()->SetParent(parent->GetTransform());

    // The world placement stayed; the local one is relative to the scaled, turned parent.
    EXPECT_TRUE(AreEqual(child->GetTransform()->GetPosition(), Vector3(10, 0, 2)));
    // The child lies (0, 0, 2) from the parent. Undoing the quarter turn gives (-2, 0, 0), and
    // dividing by the scale of 2 gives (-1, 0, 0).
    EXPECT_TRUE(AreEqual(child->GetTransform()->GetLocalPosition(), Vector3(-1, 0, 0)));
    parent->GetTransform()->SetPosition(Vector3(0, 5, 0));
    // The local placement is kept when the parent moves, so the world offset (0, 0, 2) is added to
    // the new position (0, 5, 0).
    EXPECT_TRUE(AreEqual(child->GetTransform()->GetPosition(), Vector3(0, 5, 2)));
    // A direction is turned but not scaled: the result has length 1 although the parent's scale is
    // 2.
    EXPECT_TRUE(AreEqual(parent->GetTransform()->TransformDirection(VectorForward), VectorRight));
    EXPECT_TRUE(AreEqual(parent->GetTransform()->InverseTransformPoint(Vector3(0, 5, 2)), Vector3(-1, 0, 0)));
    // The child's own scale became 0.5 on parenting, and 2 * 0.5 gives the world scale of 1 it had
    // before.
    EXPECT_TRUE(AreEqual(child->GetTransform()->GetLossyScale(), VectorOne));
    EXPECT_TRUE(AreEqual(child->GetTransform()->GetLocalScale(), Vector3(0.5f)));
}

TEST_F(Lifecycle, AnErrorInOneHookIsLoggedAndTheFrameGoesOn)
{
    Recorder* broken = Make("broken");
    Make("fine");
    // Never assigned, so each use in the handler below throws.
    Ref<Recorder> missing;
    broken->onUpdate = [&] { missing->m_Speed = 1.0f; };
    LogCapture log;
    RunFrames(2);
    // One message per frame over two frames. The failing component isn't switched off: it is
    // called again in the second frame and still gets LateUpdate in both.
    EXPECT_EQ(log.Count("Recorder.Update on broken: missing reference"), 2u);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "fine.Update"), 2);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "broken.LateUpdate"), 2);
}

TEST_F(Lifecycle, AnUnreadableDataFileStopsTheFrame)
{
    Recorder* loader = Make("loader");
    // Unlike a missing reference, an asset error isn't caught and logged by the frame; it passes
    // through to whoever runs it.
    loader->onUpdate = [] { throw AssetError("Levels/Broken.json", "m_Order", "expected a whole number"); };
    EXPECT_THROW(RunFrames(1), AssetError);
}
