#pragma once
// Run-time type information for components and data records: a name, a base, a factory, and the
// list of designer-set fields. A class declares its fields once (DeclareFields, in its .cpp);
// loading from asset files and copying templates both walk that one list.
//
//   class Rotate : public Component {
//       FORGE_OBJECT_TYPE(Rotate, Component)
//   public:
//       Vector3 m_Axis{0.0f};
//       float m_Speed = 0.0f;
//   };
//   // Rotate.cpp
//   FORGE_DEFINE_TYPE(Rotate)
//   void Rotate::DeclareFields(Fields<Rotate>& _Fields) { _Fields.Add("m_Axis", &Rotate::m_Axis); ... }

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;
class LoadContext;
class CopyContext;
using Json = nlohmann::json;

// One designer-set field. The pointers handed to the functions point to the most-derived object
// of the type that owns this field list.
struct FieldInfo {
    std::string name;
    std::function<void(void* _Object, const Json& _Value, LoadContext& _Context)> load;
    std::function<void(const void* _Source, void* _Destination, CopyContext& _Context)> copy;
};

template <class T>
class Fields;

class TypeInfo {
public:
    const std::string& GetName() const { return m_Name; }
    const TypeInfo* GetBase() const { return m_Base; }
    // Every field, the base classes' first, in declaration order.
    const std::vector<FieldInfo>& GetFields() const { return m_Fields; }
    const FieldInfo* FindField(std::string_view _Name) const;
    // A number of the type's own (1, 2, ... in the order the types are first used), and the
    // numbers of its bases from the root down to it, so that asking whether an object is of a
    // type is one comparison however deep the classes go.
    int GetId() const { return m_Id; }
    bool IsA(const TypeInfo& _Other) const
    {
        const size_t depth = _Other.m_Lineage.size();
        return depth != 0 && depth <= m_Lineage.size() && m_Lineage[depth - 1] == _Other.m_Id;
    }
    bool CanCreate() const { return static_cast<bool>(m_Create); }
    // Components: whether the type (or a base of it below Component) has an Update, a
    // LateUpdate of its own. The frame calls only those that do.
    bool HasUpdate() const { return m_HasUpdate; }
    bool HasLateUpdate() const { return m_HasLateUpdate; }
    // A new default-constructed object of this type (components only).
    std::shared_ptr<Object> Create() const { return m_Create(); }

    // Defined in platform/assets/Fields.h; used through FORGE_DEFINE_TYPE.
    template <class T>
    static TypeInfo Build(const char* _Name);

private:
    static int NextId();

    std::string m_Name;
    int m_Id = 0;
    std::vector<int> m_Lineage; // the ids of the root type, ..., the base, this type
    const TypeInfo* m_Base = nullptr;
    bool m_HasUpdate = false;
    bool m_HasLateUpdate = false;
    std::vector<FieldInfo> m_Fields;
    std::function<std::shared_ptr<Object>()> m_Create;
};

// Components and record types register by name so that asset files can name them.
namespace TypeRegistry {
void Register(const TypeInfo& _Type);
const TypeInfo* Find(std::string_view _Name);
template <class T>
void Register()
{
    Register(T::StaticType());
}
} // namespace TypeRegistry

// Names of an enumeration's values, for asset files and messages; values count up from 0.
// Declared next to the enumeration with FORGE_ENUM_NAMES and found by argument-dependent lookup.
std::vector<std::string> SplitEnumNames(const char* _List);

} // namespace Engine

#define FORGE_OBJECT_TYPE(Type, BaseType)                                          \
public:                                                                            \
    using Super = BaseType;                                                        \
    using DeclaredType = Type;                                                     \
    static const ::Engine::TypeInfo& StaticType();                                 \
    const ::Engine::TypeInfo& GetType() const override { return StaticType(); }    \
    static void DeclareFields(::Engine::Fields<Type>& _Fields);                    \
                                                                                   \
private:

#define FORGE_RECORD_TYPE(Type)                                                    \
public:                                                                            \
    static const ::Engine::TypeInfo& StaticType();                                 \
    static void DeclareFields(::Engine::Fields<Type>& _Fields);                    \
                                                                                   \
private:

#define FORGE_DEFINE_TYPE(Type)                                                    \
    const ::Engine::TypeInfo& Type::StaticType()                                   \
    {                                                                              \
        static const ::Engine::TypeInfo s_Info = ::Engine::TypeInfo::Build<Type>(#Type); \
        return s_Info;                                                             \
    }

#define FORGE_ENUM_NAMES(Enum, ...)                                                \
    inline const std::vector<std::string>& ForgeEnumNames(Enum)                    \
    {                                                                              \
        static const std::vector<std::string> s_Names = ::Engine::SplitEnumNames(#__VA_ARGS__); \
        return s_Names;                                                            \
    }

namespace Engine {

// "MENU" for GamePhase::MENU; the number for enumerations without names.
template <class E>
std::string EnumName(E _Value)
{
    if constexpr (requires { ForgeEnumNames(_Value); }) {
        const auto& names = ForgeEnumNames(_Value);
        const auto index = static_cast<size_t>(_Value);
        if (index < names.size()) return names[index];
    }
    return std::to_string(static_cast<long long>(_Value));
}

} // namespace Engine
