/*
 * Turns each frame's raw events into script lines, keeping them in memory as well as in the file.
 * Record runs once per frame with events and drops those that a replay does not need;
 * m_PointerHeld carries the press state from frame to frame for that choice. Finish comes last,
 * since it closes the stream and rewrites the file from m_Lines.
 */
#include "platform/input/InputRecorder.h"
#include "platform/core/Errors.h"

#include <cstdio>

namespace Engine {

static std::string Position(const Vector2& _Position)
{
    char text[64];
    // Nine significant digits are enough to tell any two floats apart, so parsing returns the same
    // value.
    std::snprintf(text, sizeof(text), "%.9g %.9g", static_cast<double>(_Position.x), static_cast<double>(_Position.y));
    return text;
}

// m_Out opens m_File, not the moved-from _File; this needs m_File to be declared first.
InputRecorder::InputRecorder(std::filesystem::path _File) : m_File(std::move(_File)), m_Out(m_File, std::ios::trunc)
{
    if (!m_Out) throw EngineError(m_File.string() + ": cannot write the recording there");
}

void InputRecorder::Add(std::string _Line)
{
    m_Out << _Line << '\n';
    m_Lines.push_back(std::move(_Line));
}

void InputRecorder::Record(int64_t _Frame, const std::vector<InputEvent>& _Events)
{
    if (_Events.empty()) return;
    const std::string frame = std::to_string(_Frame) + " ";
    using Kind = InputEvent::Kind;
    for (size_t i = 0; i < _Events.size(); ++i) {
        const InputEvent& event = _Events[i];
        switch (event.kind) {
        case Kind::POINTER_DOWN:
            Add(frame + "down " + Position(event.position));
            m_PointerHeld = true;
            break;
        case Kind::POINTER_MOVE: {
            // Every later pointer event in the frame brings its own position, so move, move, up is
            // written as the up alone.
            bool overtaken = false;
            for (size_t later = i + 1; later < _Events.size() && !overtaken; ++later) {
                overtaken = _Events[later].kind == Kind::POINTER_MOVE || _Events[later].kind == Kind::POINTER_DOWN ||
                            _Events[later].kind == Kind::POINTER_UP;
            }
            if (m_PointerHeld && !overtaken) Add(frame + "move " + Position(event.position));
            break;
        }
        case Kind::POINTER_UP:
            // An up without a recorded press is left out, as it would release nothing.
            if (m_PointerHeld) Add(frame + "up " + Position(event.position));
            m_PointerHeld = false;
            break;
        case Kind::KEY_DOWN: Add(frame + "key " + KeyName(event.key)); break;
        // No line is needed: the script releases a key by itself one frame after its press.
        case Kind::KEY_UP: break;
        }
    }
    m_Out.flush();
}

void InputRecorder::Finish(const std::vector<std::string>& _Header)
{
    m_Out.close();
    std::ofstream out(m_File, std::ios::trunc);
    for (const std::string& line : _Header) out << "# " << line << '\n';
    for (const std::string& line : m_Lines) out << line << '\n';
    // Flushing before the test brings out write errors that would otherwise stay hidden in the
    // buffer.
    out.flush();
    if (!out) throw EngineError(m_File.string() + ": cannot write the recording there");
}

} // namespace Engine
