#include "platform/assets/LoadContext.h"

namespace Engine {

std::string LoadContext::GetFieldPath() const
{
    std::string path;
    for (const std::string& step : m_Path) {
        if (step.empty()) continue;
        if (!path.empty() && step.front() != '[' && step.front() != '(') path += '.';
        path += step;
    }
    return path;
}

void LoadContext::Fail(const std::string& _Message) const { throw AssetError(m_File, GetFieldPath(), _Message); }

void LoadContext::FailField(const std::string& _Field, const std::string& _Message) const
{
    const std::string path = GetFieldPath();
    throw AssetError(m_File, path.empty() ? _Field : path + "." + _Field, _Message);
}

} // namespace Engine
