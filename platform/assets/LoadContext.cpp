/*
 * Joins the steps of the live scopes into a field path and throws AssetErrors carrying the file
 * and that path.
 */
#include "platform/assets/LoadContext.h"

namespace Engine {

std::string LoadContext::GetFieldPath() const
{
    std::string path;
    for (const std::string& step : m_Path) {
        if (step.empty()) continue;
        // Bracketed steps attach without a dot: "objects", "[2]", "m_Speed" give
        // objects[2].m_Speed.
        if (!path.empty() && step.front() != '[' && step.front() != '(') path += '.';
        path += step;
    }
    return path;
}

std::string LoadContext::ElementStep(size_t _Index)
{
    // Appended piece by piece: "[" + std::to_string(i) trips a false -Wrestrict in GCC 12.
    std::string step = "[";
    step += std::to_string(_Index);
    step += ']';
    return step;
}

void LoadContext::Fail(const std::string& _Message) const { throw AssetError(m_File, GetFieldPath(), _Message); }

void LoadContext::FailField(const std::string& _Field, const std::string& _Message) const
{
    const std::string path = GetFieldPath();
    // With no path, the field stands alone instead of getting a leading dot.
    throw AssetError(m_File, path.empty() ? _Field : path + "." + _Field, _Message);
}

} // namespace Engine
