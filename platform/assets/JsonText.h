#pragma once
// Parsing JSON text, held to the limits every data file and saved file is read with.
//
// Every way the text can fail (bad syntax, a number too large for a double, nesting deeper than
// c_MaxJsonDepth) is one JsonTextError, which names the field where parsing stopped when there is
// one ("m_Keys[2].time"). Deep nesting is refused while parsing: no file of ours needs it, and a
// value nested a million deep would overflow the stack of whatever walks it recursively later.

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>

namespace Engine {

inline constexpr int c_MaxJsonDepth = 256;

class JsonTextError : public std::runtime_error {
public:
    JsonTextError(std::string _Field, const std::string& _Message) : std::runtime_error(_Message), m_Field(std::move(_Field)) {}
    // Where parsing stopped: empty at the top of the text or when the text is not that far.
    const std::string& GetField() const { return m_Field; }

private:
    std::string m_Field;
};

// _AllowComments: // and /* */ comments, as the asset files are written.
nlohmann::json ParseJsonText(const std::string& _Text, bool _AllowComments);

} // namespace Engine
