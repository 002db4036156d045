/*
 * Drives one list of events into a live InputState and into an InputRecorder, then plays the
 * recorder's file back through InputScript into a second InputState and expects the same view
 * frame by frame. Seen turns one sampled frame into a string, so live and replayed runs compare as
 * plain lists. The order matters: events are pushed, then sampled, and Finish runs before the file
 * is read. A second test covers a path that cannot be opened.
 */
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Engine;
using Kind = InputEvent::Kind;

namespace {

// What a frame sees of the pointer and the keys, once it has sampled its events.
std::string Seen(InputState& _Input)
{
    // Sampling moves the state on by one frame, so Seen must run exactly once per frame, after
    // that frame's events are pushed.
    _Input.Sample();
    std::string state;
    if (_Input.GetPointerDown()) state += "down ";
    if (_Input.GetPointerHeld()) state += "held ";
    if (_Input.GetPointerUp()) state += "up ";
    if (_Input.GetKeyDown(KeyCode::S)) state += "S ";
    char position[64];
    std::snprintf(position, sizeof(position), "%.4f,%.4f", _Input.GetPointerPosition().x, _Input.GetPointerPosition().y);
    return state + position;
}

} // namespace

TEST(InputRecorder, WritesWhatEachFrameSawAsAScriptThatReplaysIt)
{
    // Frame by frame, the events a backend pushed: a drag with several moves a frame, a hover
    // before it, a key held over two frames, a tap.
    const std::vector<std::vector<InputEvent>> frames = {
        {{Kind::POINTER_MOVE, {5.0f, 5.0f}}},
        {{Kind::POINTER_DOWN, {100.25f, 200.125f}}, {Kind::POINTER_MOVE, {101.0f, 202.0f}}, {Kind::POINTER_MOVE, {103.333f, 204.1f}}},
        {},
        {{Kind::POINTER_MOVE, {150.0f, 250.0f}}, {Kind::POINTER_UP, {151.5f, 251.5f}}, {Kind::KEY_DOWN, {}, KeyCode::S}},
        {{Kind::KEY_UP, {}, KeyCode::S}, {Kind::POINTER_DOWN, {7.0f, 8.0f}}},
        {{Kind::POINTER_UP, {7.0f, 8.0f}}},
    };
    TestSupport::TempDir dir;
    InputRecorder recorder(dir.Path() / "run.txt");
    InputState live;
    std::vector<std::string> liveSeen;
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        // The recorder gets each frame's events as one batch, the empty frame 2 included, which
        // adds no line.
        recorder.Record(static_cast<int64_t>(frame), frames[frame]);
        for (const InputEvent& event : frames[frame]) {
            switch (event.kind) {
            case Kind::POINTER_DOWN: live.PushPointerDown(event.position); break;
            case Kind::POINTER_MOVE: live.PushPointerMove(event.position); break;
            case Kind::POINTER_UP: live.PushPointerUp(event.position); break;
            case Kind::KEY_DOWN: live.PushKeyDown(event.key); break;
            case Kind::KEY_UP: live.PushKeyUp(event.key); break;
            }
        }
        liveSeen.push_back(Seen(live));
    }
    // The moves of a frame fold into its last position: frame 1 keeps 103.333, and frame 3 drops
    // its move because the up carries a later position. The hover in frame 0 and the key release
    // in frame 4 leave no line. 204.1f appears as 204.100006 because the text keeps enough digits
    // to show the float's real value.
    EXPECT_THAT(recorder.GetLines(), ::testing::ElementsAre("1 down 100.25 200.125", "1 move 103.333 204.100006", "3 up 151.5 251.5", "3 key S",
                                                            "4 down 7 8", "5 up 7 8"));

    recorder.Finish({"a recorded run", "level 3"});
    const std::string text = TestSupport::ReadFile(dir.Path() / "run.txt");
    EXPECT_THAT(text, ::testing::StartsWith("# a recorded run\n# level 3\n1 down 100.25 200.125\n"));
    // Played back, every frame sees what it saw live (the hover aside: nothing reads it).
    InputScript script = InputScript::Parse(text, "run.txt");
    InputState replay;
    std::vector<std::string> replaySeen;
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        // No line in this script names an element, so an empty locate is enough.
        script.Feed(static_cast<int64_t>(frame), replay, {});
        replaySeen.push_back(Seen(replay));
    }
    // The live run saw the hover at 5,5, but no line was written for it, so the replayed pointer
    // is still at the origin in frame 0.
    liveSeen[0] = "0.0000,0.0000";
    EXPECT_EQ(replaySeen, liveSeen);
}

TEST(InputRecorder, AFileThatCannotBeWrittenIsAnErrorNamingIt)
{
    TestSupport::TempDir dir;
    try {
        // The directory "missing" is never created, so opening the file has to fail in the
        // constructor, before anything is recorded.
        InputRecorder recorder(dir.Path() / "missing" / "run.txt");
        FAIL() << "no error";
    } catch (const EngineError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("missing/run.txt"));
    }
}
