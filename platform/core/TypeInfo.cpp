/*
 * Looks up types and their fields by name and hands out type ids; the registry holds only
 * pointers, so a registered TypeInfo must outlive its use there.
 */
#include "platform/core/TypeInfo.h"

#include <atomic>
#include <cctype>
#include <map>

namespace Engine {

const FieldInfo* TypeInfo::FindField(std::string_view _Name) const
{
    for (const FieldInfo& field : m_Fields) {
        if (field.name == _Name) return &field;
    }
    return nullptr;
}

int TypeInfo::NextId()
{
    static std::atomic<int> s_Last{0};
    return ++s_Last;
}

namespace TypeRegistry {

static std::map<std::string, const TypeInfo*, std::less<>>& Types()
{
    // Built on first use, so registrations made during static initialization find it ready
    // whatever order the source files initialize in.
    static std::map<std::string, const TypeInfo*, std::less<>> types;
    return types;
}

void Register(const TypeInfo& _Type) { Types()[_Type.GetName()] = &_Type; }

const TypeInfo* Find(std::string_view _Name)
{
    const auto found = Types().find(_Name);
    return found == Types().end() ? nullptr : found->second;
}

} // namespace TypeRegistry

std::vector<std::string> SplitEnumNames(const char* _List)
{
    std::vector<std::string> names;
    std::string current;
    for (const char* c = _List;; ++c) {
        if (*c == ',' || *c == '\0') {
            // Also reached at the terminator, so the last name is kept: "MENU, PLAY" gives MENU
            // and PLAY.
            names.push_back(current);
            current.clear();
            if (*c == '\0') break;
        } else if (!std::isspace(static_cast<unsigned char>(*c))) {
            current += *c;
        }
    }
    return names;
}

} // namespace Engine
