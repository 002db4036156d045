/*
 * Feeds pointer presses, moves and releases into the runtime's input state, runs frames, and
 * checks which events and drag callbacks come out and with what values. SetUp builds an
 * InputManager whose three touch events are logged with the frame they were raised in, and a main
 * camera looking straight down from height 10. MakeDragged adds an object whose PositionController
 * drives a recorder on the same object. Pointer changes have to be pushed before the RunFrames
 * call that is meant to see them, and several pushes before one frame are handled within that
 * frame.
 */
#include "game/input/InputManager.h"
#include "packages/custom/PositionController.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Game;
using ::testing::ElementsAre;

namespace {

// Notes every drag callback it gets.
class DragRecorder : public Component, public CustomPackages::IPositionController {
    FORGE_OBJECT_TYPE(DragRecorder, Component)
public:
    std::vector<std::string> calls;
    std::vector<Vector3> values;
    void OnStartMove(const Vector3& _Pos) override { Note("start", _Pos); }
    void OnMove(const Vector3& _Offset) override { Note("move", _Offset); }
    void OnEndMove(const Vector3& _Pos) override { Note("end", _Pos); }
    // Both lists grow together, so calls[i] and values[i] describe the same callback.
    void Note(const std::string& _Call, const Vector3& _Value)
    {
        calls.push_back(_Call);
        values.push_back(_Value);
    }
};

FORGE_DEFINE_TYPE(DragRecorder)
void DragRecorder::DeclareFields(Fields<DragRecorder>&) {}

} // namespace

class TouchInput : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        m_Input = GameObject::Create("InputManager")->AddComponent<InputManager>();
        // Frame() runs when the event is raised, not when it is subscribed, so the prefix tells
        // the frame of the event.
        m_Input->OnTouchDown.Subscribe([this] { m_Events.push_back(Frame() + "down"); });
        m_Input->OnTouch.Subscribe([this] { m_Events.push_back(Frame() + "held"); });
        m_Input->OnTouchUp.Subscribe([this] { m_Events.push_back(Frame() + "up"); });
        GameObject* camera = GameObject::Create("Camera");
        m_Camera = camera->AddComponent<Camera>();
        m_Camera->m_IsMain = true;
        camera->GetTransform()->SetPositionAndRotation(Vector3(0, 10, 0), Euler(90, 0, 0)); // looking down
    }
    std::string Frame() const { return std::to_string(Time::FrameCount()) + ":"; }
    DragRecorder* MakeDragged(CustomPackages::InputController::PositionType _Type, const Vector3& _Position)
    {
        GameObject* object = GameObject::Create("Tool");
        // The object stays inactive until the recorder and the position type are in place, so the
        // controller never becomes active half set up.
        object->SetActive(false);
        object->GetTransform()->SetPosition(_Position);
        DragRecorder* recorder = object->AddComponent<DragRecorder>();
        object->AddComponent<CustomPackages::PositionController>()->m_PositionType = _Type;
        object->SetActive(true);
        return recorder;
    }
    InputState& Pointer() { return GetRuntime().GetInput(); }

    InputManager* m_Input = nullptr;
    Camera* m_Camera = nullptr;
    std::vector<std::string> m_Events;
};

TEST_F(TouchInput, ATouchOfThreeFramesAndATapOfOne)
{
    Pointer().PushPointerDown(Vector2(10, 10));
    RunFrames(2);
    // The release frame raises up without another held, which is why frame 2 has a single entry. A
    // press and release pushed before the same frame give down and up with no held between them,
    // as in frame 3.
    Pointer().PushPointerUp(Vector2(10, 10));
    RunFrames(1);
    Pointer().PushPointerDown(Vector2(5, 5));
    Pointer().PushPointerUp(Vector2(5, 5));
    RunFrames(1);
    EXPECT_THAT(m_Events, ElementsAre("0:down", "0:held", "1:held", "2:up", "3:down", "3:up"));
}

TEST_F(TouchInput, APointerAlreadyDownRaisesNothingUntilPressedAgain)
{
    Pointer().PushPointerDown(Vector2(10, 10));
    // This sample uses up the moment of the press, so the frames below see a pointer that is held
    // but was not pressed in front of the manager. Its later release must stay silent too.
    Pointer().Sample(); // went down before the manager was looking
    RunFrames(3);
    EXPECT_TRUE(m_Events.empty());
    Pointer().PushPointerUp(Vector2(10, 10));
    RunFrames(1);
    EXPECT_TRUE(m_Events.empty());
}

TEST_F(TouchInput, ScreenPercentDividesHeightByTheAspectScaledScreen)
{
    DragRecorder* drag = MakeDragged(CustomPackages::InputController::PositionType::SCREEN_PERCENT, VectorZero);
    Pointer().PushPointerDown(Vector2(540, 960));
    RunFrames(1);
    ASSERT_THAT(drag->calls, ElementsAre("start", "move"));
    EXPECT_NEAR(drag->values[0].x, 0.5f, 1e-6f);
    // Both coordinates come out divided by 1080: 540 gives 0.5 and 960 gives about 0.889.
    EXPECT_NEAR(drag->values[0].y, 960.0f / 1080.0f, 1e-5f);
    EXPECT_EQ(drag->values[0].z, 0.0f);
    EXPECT_EQ(drag->values[1], VectorZero) << "the first move of a drag has no offset";
}

TEST_F(TouchInput, WorldPositionsLieInThePlaneAtTheObjectsDepth)
{
    DragRecorder* drag = MakeDragged(CustomPackages::InputController::PositionType::WORLD, Vector3(1, 2, 3));
    Pointer().PushPointerDown(Vector2(540, 960));
    RunFrames(1);
    Pointer().PushPointerMove(Vector2(640, 960));
    RunFrames(1);
    // The release lies 100 pixels higher than the last move, yet its frame reports only end, at
    // the new point and without a move.
    Pointer().PushPointerUp(Vector2(640, 1060));
    RunFrames(1);
    ASSERT_THAT(drag->calls, ElementsAre("start", "move", "move", "end"));
    // The object is 8 units below the camera: every point reported lies at height 2.
    EXPECT_NEAR(drag->values[0].y, 2.0f, 1e-4f);
    EXPECT_NEAR(drag->values[3].y, 2.0f, 1e-4f);
    // A drag to the right moves along world +x only: the offset is a world offset.
    EXPECT_GT(drag->values[2].x, 0.0f);
    EXPECT_NEAR(drag->values[2].y, 0.0f, 1e-4f);
    EXPECT_NEAR(drag->values[2].z, 0.0f, 1e-4f);
}

TEST_F(TouchInput, ATapWithinOneFrameStartsAndEndsOnly)
{
    DragRecorder* drag = MakeDragged(CustomPackages::InputController::PositionType::SCREEN, VectorZero);
    Pointer().PushPointerDown(Vector2(100, 200));
    Pointer().PushPointerUp(Vector2(100, 200));
    RunFrames(1);
    // No frame sees the pointer held, so no move comes between start and end.
    EXPECT_THAT(drag->calls, ElementsAre("start", "end"));
    EXPECT_EQ(drag->values[1], Vector3(100, 200, 0));
}
