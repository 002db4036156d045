#pragma once
// Scripted input: one event per line, "FRAME COMMAND ARGS", '#' starts a comment.
//
//   10 down 540 960      pointer goes down at pixel (540, 960), origin bottom-left
//   11 move 540 900      pointer moves while held (or hovers)
//   20 up 540 900        pointer goes up
//   30 key S             key press (down on this frame, up on the next)
//   40 tap PlayButton    press on frame 40 and release on frame 41 at the centre of the
//                        visible interface element of that name
//   50 down PourButton   down, move or up at the centre of a visible element (a hold: down on
//   90 up PourButton     one frame, up on a later one), whatever the screen size
//   95 up                up where the pointer is
//
// Events of frame N are fed to the input before frame N samples it.

#include "platform/input/Input.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class InputScript {
public:
    enum class Command { DOWN, MOVE, UP, KEY, TAP };
    struct Line {
        int64_t frame;
        Command command;
        Vector2 position{0.0f};
        KeyCode key = KeyCode::NONE;
        std::string element;
        int lineNumber;
        bool releaseInPlace = false; // a bare "up": where the pointer is
    };
    // The screen position of a visible, named interface element, if there is one.
    using ElementLocator = std::function<std::optional<Vector2>(const std::string& _Name)>;

    // Throws EngineError "FILE:LINE: what is wrong" for a malformed line.
    static InputScript Parse(const std::string& _Text, const std::string& _FileName);
    static InputScript Load(const std::filesystem::path& _File);

    // Pushes the events due at _Frame. Frames only go forward: the script plays in one pass, and
    // lines of frames passed over are not played. Throws EngineError when a tap names no visible
    // element.
    void Feed(int64_t _Frame, InputState& _Input, const ElementLocator& _Locator);
    const std::vector<Line>& GetLines() const { return m_Lines; }
    // Multiplies every pixel position by _Factor (a script written for another screen size).
    void ScalePositions(Vector2 _Factor);
    int64_t GetLastFrame() const;

private:
    std::string m_FileName;
    std::vector<Line> m_Lines; // sorted by frame, file order kept within a frame
    size_t m_Next = 0;         // the first line not played yet
    struct Pending {
        int64_t frame;
        bool pointerUp;
        Vector2 position;
        KeyCode key;
    };
    std::vector<Pending> m_Pending; // releases of taps and key presses
};

} // namespace Engine
