/*
 * Parses a text of timed commands and plays it into an InputState. Parse checks the whole text and
 * sorts the lines by frame, so Feed can walk them once with m_Next. Feed first sends releases that
 * have fallen due, then the lines of the current frame; key and tap lines queue their own release
 * in m_Pending for the next frame. Element names are looked up only when their line is played,
 * because positions are known only then.
 */
#include "platform/input/InputScript.h"
#include "platform/core/Errors.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Engine {

// Accepts a token only if all of it is a number: "12px" stops after 2 of 4 characters and fails,
// though _Value is then already 12. Text that is no number or is out of range makes std::stod
// throw, which also returns false.
static bool ParseNumber(const std::string& _Text, double& _Value)
{
    try {
        size_t used = 0;
        _Value = std::stod(_Text, &used);
        return used == _Text.size();
    } catch (...) {
        return false;
    }
}

InputScript InputScript::Parse(const std::string& _Text, const std::string& _FileName)
{
    InputScript script;
    script.m_FileName = _FileName;
    std::istringstream in(_Text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        // A '#' cuts the line wherever it stands, so an element name cannot contain one.
        const size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        if (tokens.empty()) continue;

        // Always throws, and the code after each call relies on that, such as reading *key below.
        auto fail = [&](const std::string& _Message) {
            throw EngineError(_FileName + ":" + std::to_string(lineNumber) + ": " + _Message);
        };
        double frame = 0.0;
        // The round trip through int64_t rejects fractions: 10.5 becomes 10 and no longer matches.
        // "1e1" passes as frame 10.
        if (!ParseNumber(tokens[0], frame) || frame < 0 || frame != static_cast<double>(static_cast<int64_t>(frame))) {
            fail("expected a frame number, got '" + tokens[0] + "'");
        }
        if (tokens.size() < 2) fail("missing command after the frame number (down, move, up, key or tap)");

        Line line{static_cast<int64_t>(frame), Command::DOWN, Vector2(0.0f), KeyCode::NONE, "", lineNumber};
        const std::string& command = tokens[1];
        if (command == "down" || command == "move" || command == "up") {
            line.command = command == "down" ? Command::DOWN : (command == "move" ? Command::MOVE : Command::UP);
            double x = 0.0, y = 0.0;
            // The order of the cases matters: a bare "up", then one word that is not a number,
            // then two coordinates. "down 540" is refused, because a single number is taken as
            // half a coordinate pair and not as a name.
            if (tokens.size() == 2 && command == "up") {
                line.element.clear(); // where the pointer is
                line.releaseInPlace = true;
            } else if (tokens.size() == 3 && !ParseNumber(tokens[2], x)) {
                line.element = tokens[2]; // at the element's centre, found when the line is played
            } else if (tokens.size() != 4 || !ParseNumber(tokens[2], x) || !ParseNumber(tokens[3], y)) {
                fail("expected '" + command + " X Y' with pixel coordinates, or '" + command + " ELEMENT_NAME'" + (command == "up" ? ", or a bare 'up'" : ""));
            }
            line.position = Vector2(static_cast<float>(x), static_cast<float>(y));
        } else if (command == "key") {
            if (tokens.size() != 3) fail("expected 'key NAME'");
            const auto key = KeyFromName(tokens[2]);
            if (!key) fail("unknown key '" + tokens[2] + "'");
            line.command = Command::KEY;
            line.key = *key;
        } else if (command == "tap") {
            if (tokens.size() != 3) fail("expected 'tap ELEMENT_NAME'");
            line.command = Command::TAP;
            line.element = tokens[2];
        } else {
            fail("unknown command '" + command + "' (expected down, move, up, key or tap)");
        }
        script.m_Lines.push_back(line);
    }
    // Stable, so a down and an up on the same frame keep their order in the file; swapped, they
    // would leave the pointer held.
    std::stable_sort(script.m_Lines.begin(), script.m_Lines.end(), [](const Line& a, const Line& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& _File)
{
    // A folder opens like a file and reads as nothing: it would play as an empty script.
    std::error_code error;
    // With the error code this call does not throw on a missing path; it returns false and opening
    // the file reports the problem.
    if (std::filesystem::is_directory(_File, error)) throw EngineError(_File.string() + ": is a folder, not an input script");
    std::ifstream in(_File);
    if (!in) throw EngineError(_File.string() + ": cannot read the input script");
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw EngineError(_File.string() + ": cannot read the input script");
    return Parse(text.str(), _File.string());
}

void InputScript::ScalePositions(Vector2 _Factor)
{
    // Lines that name an element, and a bare "up", take their position from elsewhere when played
    // and are not affected. Positions already fed are not changed either.
    for (Line& line : m_Lines) line.position *= _Factor;
}

void InputScript::Feed(int64_t _Frame, InputState& _Input, const ElementLocator& _Locator)
{
    // Releases go before new presses, so taps on frames 40 and 41 give an up and then a down on
    // 41, and the second counts as a new press. The test is not for equality: a release due on 41
    // still goes out if the next frame fed is 45.
    for (auto pending = m_Pending.begin(); pending != m_Pending.end();) {
        if (pending->frame > _Frame) {
            ++pending;
            continue;
        }
        if (pending->pointerUp) _Input.PushPointerUp(pending->position);
        else _Input.PushKeyUp(pending->key);
        pending = m_Pending.erase(pending);
    }
    // Lines of frames that were never fed (a run that started later) are passed over.
    while (m_Next < m_Lines.size() && m_Lines[m_Next].frame < _Frame) ++m_Next;
    for (; m_Next < m_Lines.size() && m_Lines[m_Next].frame == _Frame; ++m_Next) {
        const Line& line = m_Lines[m_Next];
        const auto locate = [&]() {
            // An empty locator is treated like an unknown name and ends in the error below.
            const std::optional<Vector2> centre = _Locator ? _Locator(line.element) : std::nullopt;
            if (!centre) {
                throw EngineError(m_FileName + ":" + std::to_string(line.lineNumber) + ": frame " + std::to_string(_Frame) +
                                  ": no visible interface element named '" + line.element + "'");
            }
            return *centre;
        };
        // The bare "up" uses the pointer position of the last Sample; events pushed for this frame
        // are not in it yet. Key lines have no element, so they never call locate.
        const Vector2 position = line.releaseInPlace ? _Input.GetPointerPosition() : line.element.empty() ? line.position : locate();
        switch (line.command) {
        case Command::DOWN: _Input.PushPointerDown(position); break;
        case Command::MOVE: _Input.PushPointerMove(position); break;
        case Command::UP: _Input.PushPointerUp(position); break;
        case Command::KEY:
            _Input.PushKeyDown(line.key);
            // The release waits one frame because Sample would otherwise see down and up together
            // and GetKey would never be true.
            m_Pending.push_back({_Frame + 1, false, Vector2(0.0f), line.key});
            break;
        case Command::TAP:
            _Input.PushPointerDown(position);
            // Keeps the position of the press, so the release lands there even if the element has
            // moved or vanished by then.
            m_Pending.push_back({_Frame + 1, true, position, KeyCode::NONE});
            break;
        }
    }
}

// Sorting puts the highest frame at the back. One is added for the release of a key or tap: a last
// line on frame 40 gives 41. An empty script gives -1.
int64_t InputScript::GetLastFrame() const { return m_Lines.empty() ? -1 : m_Lines.back().frame + 1; }

} // namespace Engine
