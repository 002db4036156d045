/*
 * Checks templates and scenes read from JSON: how a template is copied, how references inside it
 * are resolved, what a scene load replaces and what survives it. The fixture writes a project with
 * one template and two scenes, then starts a runtime on it. Copies are compared with the template
 * they came from, mostly by following references between their parts. A parameterised suite at the
 * end loads broken templates and checks that the error names the file and the faulty field.
 */
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "tests/platform/core/TestComponents.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace TestSupport;

class Templates : public RuntimeFixture {
protected:
    void SetUp() override
    {
        // The component types have to be known before a file that names them is loaded, since an
        // unknown type is an error.
        RegisterTestTypes();
        // Gives layer 8 its name, which the template uses, and lists the scenes in the order that
        // sets their build indices.
        m_Assets.Write("ProjectSettings.json", R"({"layers": {"8": "Obstacle"}, "scenes": ["Scenes/One.json", "Scenes/Two.json"]})");
        // Shows the ways to point at something in the same file: a path from the root
        // ("Arm/Hand"), an id ("#hand"), and "." for the file's root, also when used deep inside
        // it. The comment line in the text must be accepted by the reader too.
        m_Assets.Write("Templates/Rig.json", R"({
            // A root with two children that point at each other and at the root.
            "name": "Rig", "layer": "Obstacle", "position": [1, 2, 3],
            "components": [{"type": "Recorder", "m_Label": "root", "m_Target": "Arm/Hand", "m_Points": [".", "Arm", "Arm/Hand"]}],
            "children": [
              {"name": "Arm", "rotation": [0, 90, 0],
               "components": [{"type": "Recorder", "m_Label": "arm", "m_Peer": "#hand", "m_Speed": 2.5}],
               "children": [{"name": "Hand", "id": "hand", "active": false,
                             "components": [{"type": "Recorder", "m_Label": "hand", "m_Peer": ".", "enabled": false}]}]}
            ]})");
        // The template is used in two ways: the keeper's target refers to the template itself,
        // while the second object is a copy placed in the scene under its own name and position.
        m_Assets.Write("Scenes/One.json", R"({"objects": [
            {"name": "Keeper", "components": [{"type": "Recorder", "m_Label": "keeper", "m_Target": "@Templates/Rig"}]},
            {"template": "@Templates/Rig", "name": "PlacedRig", "position": [0, 0, 9]}]})");
        m_Assets.Write("Scenes/Two.json", R"({"objects": [{"name": "Other"}]})");
        StartRuntime(m_Assets.Path());
        Recorder::Journal().clear();
    }
    TempDir m_Assets;
};

TEST_F(Templates, CopyRemapsInternalReferencesAndIsIndependentOfTheTemplate)
{
    GameObject* rig = GetRuntime().GetAssets().LoadTemplate("Templates/Rig");
    ASSERT_NE(rig, nullptr);
    // A loaded template is an object like any other, but dormant: its components exist and hold
    // values while their hooks stay silent.
    EXPECT_TRUE(rig->IsDormant());
    EXPECT_TRUE(Recorder::Journal().empty()) << "templates never wake";

    GameObject* copy = Instantiate(*rig);
    Recorder* root = copy->GetComponent<Recorder>();
    Transform* arm = copy->GetTransform()->Find("Arm");
    Transform* hand = copy->GetTransform()->Find("Arm/Hand");
    ASSERT_TRUE(arm && hand);
    // References inside the template must lead to the matching parts of the copy. Had they been
    // copied as they were, this would be the template's hand.
    EXPECT_EQ(root->m_Target.Get(), hand->GetGameObject());
    ASSERT_EQ(root->m_Points.size(), 3u);
    EXPECT_EQ(root->m_Points[0].Get(), copy->GetTransform());
    EXPECT_EQ(arm->GetComponent<Recorder>()->m_Peer.Get(), hand->GetComponent<Recorder>());
    // The hand's "." became the root's recorder: the field takes a component, so the one of that
    // type on the named object is used.
    EXPECT_EQ(hand->GetComponent<Recorder>()->m_Peer.Get(), root);
    EXPECT_FALSE(hand->GetComponent<Recorder>()->IsEnabled());
    EXPECT_FALSE(hand->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(copy->GetLayer(), 8);
    EXPECT_FLOAT_EQ(arm->GetComponent<Recorder>()->m_Speed, 2.5f);
    // The arm's quarter turn points its forward axis to the right; the root has no rotation of its
    // own to add.
    EXPECT_TRUE(AreEqual(arm->Forward(), VectorRight));
    // Awake and OnEnable ran for the active parts only; the inactive hand woke not at all.
    EXPECT_THAT(Recorder::Journal(), ::testing::ElementsAre("root.Awake", "root.OnEnable", "arm.Awake", "arm.OnEnable"));

    // Changing the copy leaves the template alone, and the other way round.
    root->m_Label = "changed";
    copy->GetTransform()->SetPosition(Vector3(0.0f));
    EXPECT_EQ(rig->GetComponent<Recorder>()->m_Label, "root");
    EXPECT_TRUE(AreEqual(rig->GetTransform()->GetPosition(), Vector3(1, 2, 3)));
    rig->GetComponent<Recorder>()->m_Speed = 7.0f;
    // The root's speed isn't set in the file, so it still has the default of 0; the 7 given to the
    // template afterwards must not reach it.
    EXPECT_EQ(root->m_Speed, 0.0f);
    // Destroying the copy leaves the template.
    Destroy(copy);
    RunFrames(1);
    EXPECT_NE(GetRuntime().GetAssets().LoadTemplate("Templates/Rig"), nullptr);
}

TEST_F(Templates, CopyOfACopyPointsIntoTheNewestCopy)
{
    GameObject* first = Instantiate(*GetRuntime().GetAssets().LoadTemplate("Templates/Rig"), Vector3(5, 0, 0), QuaternionIdentity);
    // Here the source is a live copy, not the template. References must be remapped from whatever
    // was copied, so they may lead neither to the template nor to the first copy.
    GameObject* second = Instantiate(*first);
    EXPECT_EQ(second->GetComponent<Recorder>()->m_Target.Get(), second->GetTransform()->Find("Arm/Hand")->GetGameObject());
    EXPECT_TRUE(AreEqual(first->GetTransform()->GetPosition(), Vector3(5, 0, 0)));
}

TEST_F(Templates, SceneLoadsReplaceEveryObject)
{
    // Loads at once: the new scene can be examined on the next line without running a frame.
    GetRuntime().LoadScene("One");
    EXPECT_EQ(GetRuntime().GetWorld().GetActiveScene().GetName(), "One");
    EXPECT_EQ(GetRuntime().GetWorld().GetActiveScene().GetBuildIndex(), 0);
    Recorder* keeper = FindObjectOfType<Recorder>();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->m_Label, "keeper");
    // A reference to a template gives the same object as loading it, not a copy.
    EXPECT_EQ(keeper->m_Target.Get(), GetRuntime().GetAssets().LoadTemplate("Templates/Rig"));
    // Only the two objects listed in the scene count as roots; the template referred to by the
    // keeper isn't among them.
    const auto roots = GetRuntime().GetWorld().GetActiveScene().GetRootObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1]->GetName(), "PlacedRig");
    EXPECT_TRUE(AreEqual(roots[1]->GetTransform()->GetPosition(), Vector3(0, 0, 9)));

    Ref<Recorder> keeperRef = keeper;
    // A requested load is carried out by the frame that follows, by build index: 1 is "Two". The
    // keeper goes with the old scene, so its reference reads as none.
    GetRuntime().GetWorld().RequestSceneLoad(1);
    RunFrames(1);
    EXPECT_FALSE(keeperRef);
    EXPECT_EQ(GetRuntime().GetWorld().GetActiveScene().GetName(), "Two");
    EXPECT_EQ(GetRuntime().GetWorld().GetActiveScene().GetRootObjects().size(), 1u);
}

TEST_F(Templates, PersistentObjectsSurviveSceneLoads)
{
    GetRuntime().LoadScene("One");
    GameObject* kept = GameObject::Create("kept");
    // Made after the first scene was loaded, so without this call it would be destroyed with the
    // rest when the second replaces it.
    DontDestroyOnLoad(kept);
    Ref<GameObject> keptRef = kept;
    GetRuntime().LoadScene("Two");
    EXPECT_TRUE(keptRef);
}

// One broken file: a name for the test, the template's text, and a part of the message that must
// appear.
struct BrokenCase {
    const char* name;
    const char* file;
    const char* expected;
};

// GoogleTest finds this by argument type and uses it to print a case by name; without it a failure
// would show the struct's raw bytes.
void PrintTo(const BrokenCase& _Case, std::ostream* _Out) { *_Out << _Case.name; }

// Takes over the whole project set up for the template tests and adds the case as a parameter.
class BrokenTemplates : public Templates, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenTemplates, ReportTheFileAndTheField)
{
    // Written after the runtime has started, so the file must be read when asked for and not from
    // a list made at the start.
    m_Assets.Write("Templates/Broken.json", GetParam().file);
    try {
        GetRuntime().GetAssets().LoadTemplate("Templates/Broken");
        // Reached only if the load succeeds; without it a broken file that loads would pass
        // unnoticed.
        FAIL() << "expected an AssetError";
    } catch (const AssetError& error) {
        // The file reported is the one that was loaded, even when the trouble is a template it
        // refers to: for "MissingTemplate" the other file's name appears only in the message.
        EXPECT_EQ(error.GetFile(), "Templates/Broken.json");
        EXPECT_THAT(error.what(), ::testing::HasSubstr(GetParam().expected));
    }
}

// Each case has one fault, and the expected text usually joins the field's path to the reason.
// "ContainsItself" works because its text refers to the very name it is written under. The
// function at the end turns the case's name into the test's, so names must be unique and free of
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTemplates,
    ::testing::Values(
        BrokenCase{"NotJson", "{ \"name\": ", "not valid JSON"},
        BrokenCase{"UnknownType", R"({"components": [{"type": "Nope"}]})", "components[0]: unknown component type \"Nope\""},
        BrokenCase{"WrongValue", R"({"components": [{"type": "Recorder", "m_Speed": "fast"}]})", "(Recorder).m_Speed: expected a number, got a string"},
        BrokenCase{"UnknownField", R"({"components": [{"type": "Recorder", "m_Sped": 1}]})", "m_Sped: Recorder has no such field"},
        BrokenCase{"MissingTarget", R"({"components": [{"type": "Recorder", "m_Target": "Nowhere"}]})", "m_Target: no object \"Nowhere\" in this file"},
        BrokenCase{"UnknownLayer", R"({"layer": "Lava"})", "layer: unknown layer \"Lava\""},
        BrokenCase{"MissingTemplate", R"({"children": [{"template": "@Templates/Missing"}]})", "Templates/Missing.json"},
        BrokenCase{"ContainsItself", R"({"children": [{"template": "@Templates/Broken"}]})", "contains a copy of itself"},
        BrokenCase{"BadElement", R"({"components": [{"type": "Recorder", "m_Points": [".", 4]}]})", "m_Points[1]: expected a reference"}),
    [](const auto& _Info) { return std::string(_Info.param.name); });
