/*
 * Builds the text of data file errors and turns mangled C++ type names into readable ones for
 * messages.
 */
#include "platform/core/Errors.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Engine {

static std::string FormatAssetError(const std::string& _File, const std::string& _Field, const std::string& _Message)
{
    std::string text = _File;
    // An empty field leaves its part out: "a.json: message" instead of "a.json: field: message".
    if (!_Field.empty()) text += ": " + _Field;
    return text + ": " + _Message;
}

AssetError::AssetError(const std::string& _File, const std::string& _Field, const std::string& _Message)
    : EngineError(FormatAssetError(_File, _Field, _Message)), m_File(_File), m_Field(_Field)
{
}

std::string DemangledName(const char* _MangledName)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it has to be released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(_MangledName, nullptr, nullptr, &status), std::free);
    std::string result = (status == 0 && name) ? name.get() : _MangledName;
    // Drop our namespaces, they only add noise to messages.
    for (const char* prefix : {"Engine::", "CustomPackages::"}) {
        // Searching until nothing is found also strips prefixes inside template arguments.
        for (size_t at = result.find(prefix); at != std::string::npos; at = result.find(prefix)) result.erase(at, std::char_traits<char>::length(prefix));
    }
    return result;
}

} // namespace Engine
