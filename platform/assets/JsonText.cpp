/*
 * Parses JSON text with nlohmann's parser while a callback keeps a stack of the objects and lists
 * open at that moment. The stack serves twice: its height enforces the depth limit, and its keys
 * and counters become the field path of an error. Exceptions of the parser leave here as
 * JsonTextError.
 */
#include "platform/assets/JsonText.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace Engine {

namespace {

// One open object or list while parsing: the key being read, or the index of the element.
struct OpenValue {
    bool list;
    std::string key;
    // Counts finished values, so it is also the index of the one being read: after two finished
    // elements the path shows [2]. It is counted for objects too, but FieldPath does not use it
    // there.
    size_t elements = 0;
};

// "objects[3].components[0].m_Threshold"; only the first steps of a path nested very deep.
std::string FieldPath(const std::vector<OpenValue>& _Open)
{
    constexpr size_t c_StepsShown = 8;
    std::string path;
    for (size_t i = 0; i < _Open.size(); ++i) {
        if (i == c_StepsShown) return path + "...";
        const OpenValue& open = _Open[i];
        if (open.list) path += "[" + std::to_string(open.elements) + "]";
        else if (!open.key.empty()) path += (path.empty() ? "" : ".") + open.key;
    }
    return path;
}

// "[json.exception.out_of_range.406] number overflow parsing '1e400'" -> "number overflow ...".
std::string WithoutPrefix(const std::string& _Message)
{
    // The backward search starts at the first space, so a "] " later in the message is not taken
    // for the end of the prefix.
    const size_t end = _Message.rfind("] ", _Message.find(' '));
    return _Message.rfind("[json.exception", 0) == 0 && end != std::string::npos ? _Message.substr(end + 2) : _Message;
}

} // namespace

nlohmann::json ParseJsonText(const std::string& _Text, bool _AllowComments)
{
    using Event = nlohmann::json::parse_event_t;
    std::vector<OpenValue> open;
    const auto follow = [&open](int, Event _Event, nlohmann::json& _Parsed) {
        switch (_Event) {
        case Event::object_start:
        case Event::array_start:
            if (open.size() >= static_cast<size_t>(c_MaxJsonDepth)) {
                throw JsonTextError(FieldPath(open), "nested deeper than " + std::to_string(c_MaxJsonDepth) + " levels");
            }
            open.push_back({_Event == Event::array_start, "", 0});
            break;
        case Event::key: open.back().key = _Parsed.get<std::string>(); break;
        case Event::object_end:
        case Event::array_end:
            open.pop_back();
            // A closed container is itself a finished element of its parent; the parser sends no
            // value event for it.
            if (!open.empty()) ++open.back().elements;
            break;
        case Event::value:
            if (!open.empty()) ++open.back().elements;
            break;
        }
        return true;
    };
    try {
        return nlohmann::json::parse(_Text, follow, true, _AllowComments);
    } catch (const nlohmann::json::exception& error) {
        throw JsonTextError(FieldPath(open), WithoutPrefix(error.what()));
    }
}

} // namespace Engine
