#pragma once
// Writes the input a run was given as an input script (InputScript) that replays it: every
// frame's pointer and key events, as that frame sampled them, under the frame's number.
//
// Only what a frame can see is kept: a pointer move is written when it is the last move of its
// frame with the pointer held (moves of a pointer that is up, and moves overtaken within the
// same frame, change nothing), and a key as a press on the frame it went down (the game reads
// key presses, and a script's key is down for one frame). Positions are written to the float's
// full precision, so the replay puts the pointer exactly where it was.

#include "platform/input/Input.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Engine {

class InputRecorder {
public:
    // Lines go to _File as they come, so a run that ends badly still leaves what it was given.
    // Throws EngineError when the file cannot be written.
    explicit InputRecorder(std::filesystem::path _File);

    // The events pushed for frame _Frame, before it samples them.
    void Record(int64_t _Frame, const std::vector<InputEvent>& _Events);
    // Writes the file again with _Header (comment lines, without their '#') above the events.
    // Throws EngineError when the file cannot be written.
    void Finish(const std::vector<std::string>& _Header);

    const std::vector<std::string>& GetLines() const { return m_Lines; }
    const std::filesystem::path& GetFile() const { return m_File; }

private:
    void Add(std::string _Line);

    std::filesystem::path m_File;
    std::ofstream m_Out;
    std::vector<std::string> m_Lines;
    bool m_PointerHeld = false;
};

} // namespace Engine
