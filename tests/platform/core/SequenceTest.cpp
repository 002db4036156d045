/*
 * Checks sequences, functions that pause and are resumed by the frame loop on behalf of an owning
 * component. Each test starts one on the owner, runs frames and compares the journal with the
 * expected steps. The tests cover where in a frame each kind of wait resumes, how long it lasts,
 * and what ends a sequence early: a stop call, or its owner's object being deactivated or
 * destroyed.
 */
#include "platform/core/ObjectFunctions.h"
#include "tests/platform/core/TestComponents.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace TestSupport;
using ::testing::ElementsAre;

class Sequences : public RuntimeFixture {
protected:
    // One frame is run and the journal emptied, so the tests begin with a started owner and no
    // lines from Awake, OnEnable or Start.
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        Recorder::Journal().clear();
        m_Owner = GameObject::Create("owner")->AddComponent<Recorder>();
        m_Owner->m_Label = std::string("s");
        RunFrames(1); // past Start
        Recorder::Journal().clear();
    }
    // The journal without the per-frame hooks.
    std::vector<std::string> Steps() const
    {
        std::vector<std::string> steps;
        for (const auto& line : Recorder::Journal()) {
            if (line != "s.Update" && line != "s.LateUpdate") steps.push_back(line);
        }
        return steps;
    }
    Recorder* m_Owner = nullptr;
};

TEST_F(Sequences, RunAtOnceToTheFirstWaitThenResumeBetweenUpdateAndLateUpdate)
{
    // The part before the first wait runs inside StartSequence, so "s.step0" is there before a
    // frame has run.
    m_Owner->StartSequence(m_Owner->Steps(2));
    EXPECT_THAT(Recorder::Journal(), ElementsAre("s.step0"));
    RunFrames(2);
    EXPECT_THAT(Recorder::Journal(), ElementsAre("s.step0", "s.Update", "s.step1", "s.LateUpdate", "s.Update", "s.done", "s.LateUpdate"));
}

TEST_F(Sequences, WaitSecondsCountsEngineTime)
{
    m_Owner->StartSequence(m_Owner->WaitThenNote(0.1f));
    RunFrames(5); // time 1/60 .. 5/60 < 0.1
    EXPECT_THAT(Steps(), ElementsAre("s.waiting"));
    // SetUp has already used one frame, which is why the count in these comments starts at 1/60
    // and not at zero.
    RunFrames(2); // the frame starting at 6/60 = 0.1
    EXPECT_THAT(Steps(), ElementsAre("s.waiting", "s.waited"));
}

TEST_F(Sequences, WaitUntilChecksEachFrameFromTheNextOne)
{
    bool ready = true;
    // The condition holds from the start, yet the sequence doesn't pass it at once: the first
    // check comes in a later frame, and by then ready is false.
    m_Owner->StartSequence(m_Owner->UntilThenNote([&] { return ready; }));
    EXPECT_TRUE(Steps().empty());
    ready = false;
    RunFrames(3);
    EXPECT_TRUE(Steps().empty());
    ready = true;
    RunFrames(1);
    EXPECT_THAT(Steps(), ElementsAre("s.condition"));
}

// A condition that holds more than a pointer lives on the heap inside its std::function: it is
// destroyed exactly once, whether its wait ends or the sequence is stopped while it waits.
TEST_F(Sequences, AWaitConditionIsDestroyedOnce)
{
    // The shared pointer's count shows how many copies of the condition are alive: 2 while the
    // sequence holds one, 1 when only the test's own is left. A leak would leave it higher.
    auto token = std::make_shared<int>(0);
    bool ready = false;
    m_Owner->StartSequence(m_Owner->UntilThenNote([token, &ready] { return ready; }));
    EXPECT_EQ(token.use_count(), 2);
    ready = true;
    RunFrames(2);
    EXPECT_THAT(Steps(), ElementsAre("s.condition"));
    EXPECT_EQ(token.use_count(), 1);

    // Second round: the condition never becomes true, so the copy must be released by the stop and
    // not by the wait ending.
    ready = false;
    m_Owner->StartSequence(m_Owner->UntilThenNote([token, &ready] { return ready; }));
    RunFrames(1);
    m_Owner->StopAllSequences();
    RunFrames(1);
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(Sequences, WaitingForAnotherSequenceGoesOnWhenItEnds)
{
    m_Owner->StartSequence(m_Owner->ParentOf(2));
    EXPECT_THAT(Steps(), ElementsAre("s.parent.begin", "s.step0"));
    RunFrames(2);
    // The parent resumes in the same frame in which the inner sequence ends, without waiting for
    // another one.
    EXPECT_THAT(Steps(), ElementsAre("s.parent.begin", "s.step0", "s.step1", "s.done", "s.parent.end"));
    EXPECT_EQ(GetRuntime().GetWorld().GetSequences().GetRunningCount(), 0u);
}

TEST_F(Sequences, EndOfFrameResumesAfterRendering)
{
    // The render callback writes to the same journal, which places rendering among the hooks.
    GetRuntime().SetRenderCallback([] { Recorder::Journal().push_back("render"); });
    m_Owner->StartSequence(m_Owner->DrawnFrames(2));
    RunFrames(2);
    // Nothing is noted before the first frame. Each "drawn" line follows "render", so this wait
    // resumes later than LateUpdate, unlike a plain one.
    EXPECT_THAT(Recorder::Journal(), ElementsAre("s.Update", "s.LateUpdate", "render", "s.drawn0", "s.Update", "s.LateUpdate", "render", "s.drawn1"));
}

TEST_F(Sequences, StopOneOrAllOfAnOwner)
{
    SequenceHandle first = m_Owner->StartSequence(m_Owner->Steps(5));
    SequenceHandle second = m_Owner->StartSequence(m_Owner->Steps(5));
    EXPECT_TRUE(first.IsRunning());
    // Stopping takes effect at once, without a frame in between, and leaves the owner's other
    // sequence alone.
    m_Owner->StopSequence(first);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    m_Owner->StopAllSequences();
    EXPECT_FALSE(second.IsRunning());
    Recorder::Journal().clear();
    RunFrames(3);
    EXPECT_TRUE(Steps().empty());
}

TEST_F(Sequences, StopWithTheirOwnersObjectDestroyedOrDeactivated)
{
    SequenceHandle running = m_Owner->StartSequence(m_Owner->Steps(100));
    // Deactivating the object ends the sequence immediately. Activating it again doesn't bring it
    // back, so a new one is started for the second half.
    m_Owner->GetGameObject()->SetActive(false);
    EXPECT_FALSE(running.IsRunning());
    m_Owner->GetGameObject()->SetActive(true);
    running = m_Owner->StartSequence(m_Owner->Steps(100));
    // Destruction is carried out during the frame, so the handle is checked only after one has
    // run.
    Destroy(m_Owner->GetGameObject());
    RunFrames(1);
    EXPECT_FALSE(running.IsRunning());
    EXPECT_EQ(GetRuntime().GetWorld().GetSequences().GetRunningCount(), 0u);
}

TEST_F(Sequences, DisablingTheComponentAloneKeepsThemRunning)
{
    SequenceHandle running = m_Owner->StartSequence(m_Owner->Steps(100));
    // Only the component is disabled and its object stays active: the steps go on, one per frame,
    // after OnDisable.
    m_Owner->SetEnabled(false);
    RunFrames(2);
    EXPECT_TRUE(running.IsRunning());
    EXPECT_THAT(Steps(), ElementsAre("s.step0", "s.OnDisable", "s.step1", "s.step2"));
}
