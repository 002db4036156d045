#pragma once
// Declared fields: how each field type is read from an asset file and copied into a template
// copy. Included by the .cpp files that declare fields; the JSON reading itself lives in
// Fields.cpp, so this header does not pull in the JSON library.
//
// File forms, by field type:
//   bool, numbers, strings          JSON values
//   enumerations                    "NAME" (or its number)
//   LayerMaskValue                  ["LayerName", ...] (or the mask as a number)
//   Vector2/3, Vector2Int           [x, y(, z)]
//   Color / Vector4                 [r, g, b(, a)] or "#RRGGBB(AA)"
//   Quaternion                      Euler angles [x, y, z] in degrees, or [x, y, z, w]
//   AnimationCurve                  [[time, value, inTangent, outTangent], ...],
//                                   {"linear": [t0, v0, t1, v1]}, {"easeInOut": [...]},
//                                   {"constant": v}
//   Gradient                        {"colors": [[time, colour], ...], "alphas": [[time, a], ...],
//                                    "mode": "BLEND"|"FIXED"}
//   Ref<T> (objects, components)    "Path/To/Child" or "#id" inside the same file ("." is the
//                                   template's root), "@Templates/Name" for a template, or null
//   std::shared_ptr<T> (assets)     "@Folder/Name"
//   std::vector<T>                  [...]
//   records (declared fields)       {"m_Field": value, ...}
//
// A record that has `void CheckLoaded(const LoadContext&) const` is handed the context once all
// its fields are read (as an asset or nested in another file): the place for range checks, which
// fail with _Context.FailField("m_Field", "why").

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/LoadContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Gradient.h"
#include "platform/math/MathTypes.h"

#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

template <class T>
struct FieldCodec;

template <class T>
concept RecordType = requires { T::StaticType(); } && !std::is_base_of_v<Object, T>;

// The readers behind the codecs (Fields.cpp). A value is always one JSON value of the file.
namespace FieldDetail {
std::string TypeOfJson(const Json& _Value);
bool IsNull(const Json& _Value);
// The number of elements of a list, failing for anything else.
size_t ReadListSize(const Json& _Value, LoadContext& _Context);
const Json& ListElement(const Json& _Value, size_t _Index);
// A whole number within [_Min, _Max].
long long ReadInteger(const Json& _Value, LoadContext& _Context, long long _Min, unsigned long long _Max);
// The index of an enumeration value given by name or number; _Names may be null (numbers only).
long long ReadEnum(const Json& _Value, LoadContext& _Context, const std::vector<std::string>* _Names);
float ReadFloat(const Json& _Value, LoadContext& _Context);
void ReadFloats(const Json& _Value, LoadContext& _Context, float* _Out, size_t _Min, size_t _Max);
Color ReadColor(const Json& _Value, LoadContext& _Context);
Quaternion ReadRotation(const Json& _Value, LoadContext& _Context);
AnimationCurve ReadCurve(const Json& _Value, LoadContext& _Context);
Gradient ReadGradient(const Json& _Value, LoadContext& _Context);
// Reads "@Templates/Name" or a reference inside the file; nullptr for null.
GameObject* ReadObjectReference(const Json& _Value, LoadContext& _Context, const std::string& _Wanted);
[[noreturn]] void FailMissingComponent(const Json& _Value, LoadContext& _Context, const std::string& _Wanted);
uint32_t ReadLayerMask(const Json& _Value, LoadContext& _Context);
// Strips the "@" of an asset reference, failing on anything else.
std::string ReadAssetPath(const Json& _Value, LoadContext& _Context);
// Rethrows an error met while loading something this file refers to, prefixed with this file
// and field unless it already names them.
[[noreturn]] void RethrowInContext(const EngineError& _Error, LoadContext& _Context);
void LoadRecordFields(const TypeInfo& _Type, void* _Record, const Json& _Value, LoadContext& _Context);
} // namespace FieldDetail

// Plain values: read in Fields.cpp, copied by assignment.
template <>
struct FieldCodec<bool> {
    static void Load(bool& _Out, const Json& _Value, LoadContext& _Context);
    static void Copy(const bool& _Source, bool& _Destination, CopyContext&) { _Destination = _Source; }
};

template <>
struct FieldCodec<std::string> {
    static void Load(std::string& _Out, const Json& _Value, LoadContext& _Context);
    static void Copy(const std::string& _Source, std::string& _Destination, CopyContext&) { _Destination = _Source; }
};

template <>
struct FieldCodec<LayerMaskValue> {
    static void Load(LayerMaskValue& _Out, const Json& _Value, LoadContext& _Context);
    static void Copy(const LayerMaskValue& _Source, LayerMaskValue& _Destination, CopyContext&) { _Destination = _Source; }
};

template <>
struct FieldCodec<Vector2> {
    static void Load(Vector2& _Out, const Json& _Value, LoadContext& _Context);
    static void Copy(const Vector2& _Source, Vector2& _Destination, CopyContext&) { _Destination = _Source; }
};

template <>
struct FieldCodec<Vector3> {
    static void Load(Vector3& _Out, const Json& _Value, LoadContext& _Context);
    static void Copy(const Vector3& _Source, Vector3& _Destination, CopyContext&) { _Destination = _Source; }
};

template <>
struct FieldCodec<Vector2Int> {
    static void Load(Vector2Int& _Out, const Json& _Value, LoadContext& _Context);
    static void Copy(const Vector2Int& _Source, Vector2Int& _Destination, CopyContext&) { _Destination = _Source; }
};

// Vector4 is also the colour type.
template <>
struct FieldCodec<Vector4> {
    static void Load(Vector4& _Out, const Json& _Value, LoadContext& _Context);
    static void Copy(const Vector4& _Source, Vector4& _Destination, CopyContext&) { _Destination = _Source; }
};

template <>
struct FieldCodec<Quaternion> {
    static void Load(Quaternion& _Out, const Json& _Value, LoadContext& _Context);
    static void Copy(const Quaternion& _Source, Quaternion& _Destination, CopyContext&) { _Destination = _Source; }
};

template <>
struct FieldCodec<Matrix4x4> {
    static void Load(Matrix4x4& _Out, const Json& _Value, LoadContext& _Context);
    static void Copy(const Matrix4x4& _Source, Matrix4x4& _Destination, CopyContext&) { _Destination = _Source; }
};

template <>
struct FieldCodec<AnimationCurve> {
    static void Load(AnimationCurve& _Out, const Json& _Value, LoadContext& _Context);
    static void Copy(const AnimationCurve& _Source, AnimationCurve& _Destination, CopyContext&) { _Destination = _Source; }
};

template <>
struct FieldCodec<Gradient> {
    static void Load(Gradient& _Out, const Json& _Value, LoadContext& _Context);
    static void Copy(const Gradient& _Source, Gradient& _Destination, CopyContext&) { _Destination = _Source; }
};

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct FieldCodec<T> {
    static void Load(T& _Out, const Json& _Value, LoadContext& _Context)
    {
        _Out = static_cast<T>(FieldDetail::ReadInteger(_Value, _Context, static_cast<long long>(std::numeric_limits<T>::min()),
                                                       static_cast<unsigned long long>(std::numeric_limits<T>::max())));
    }
    static void Copy(const T& _Source, T& _Destination, CopyContext&) { _Destination = _Source; }
};

template <class T>
    requires std::is_floating_point_v<T>
struct FieldCodec<T> {
    static void Load(T& _Out, const Json& _Value, LoadContext& _Context) { _Out = static_cast<T>(FieldDetail::ReadFloat(_Value, _Context)); }
    static void Copy(const T& _Source, T& _Destination, CopyContext&) { _Destination = _Source; }
};

template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    static void Load(E& _Out, const Json& _Value, LoadContext& _Context)
    {
        const std::vector<std::string>* names = nullptr;
        if constexpr (requires { ForgeEnumNames(E{}); }) names = &ForgeEnumNames(E{});
        _Out = static_cast<E>(FieldDetail::ReadEnum(_Value, _Context, names));
    }
    static void Copy(const E& _Source, E& _Destination, CopyContext&) { _Destination = _Source; }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Load(Ref<T>& _Out, const Json& _Value, LoadContext& _Context)
    {
        GameObject* object = FieldDetail::ReadObjectReference(_Value, _Context, DemangledName(typeid(T).name()));
        if (!object) {
            _Out = nullptr;
            return;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            _Out = object;
        } else {
            T* component = object->GetComponent<T>();
            if (!component) FieldDetail::FailMissingComponent(_Value, _Context, DemangledName(typeid(T).name()));
            _Out = component;
        }
    }
    static void Copy(const Ref<T>& _Source, Ref<T>& _Destination, CopyContext& _Context)
    {
        T* target = _Source.Get();
        if (!target) {
            _Destination = nullptr;
            return;
        }
        const Object* asObject = dynamic_cast<const Object*>(target);
        if (Object* copy = _Context.Find(asObject)) _Destination = dynamic_cast<T*>(copy);
        else _Destination = _Source;
    }
};

template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    using Stored = std::remove_const_t<T>;
    static void Load(std::shared_ptr<T>& _Out, const Json& _Value, LoadContext& _Context)
    {
        if (FieldDetail::IsNull(_Value)) {
            _Out = nullptr;
            return;
        }
        const std::string path = FieldDetail::ReadAssetPath(_Value, _Context);
        try {
            _Out = _Context.GetAssets().Load<Stored>(path);
        } catch (const EngineError& error) {
            FieldDetail::RethrowInContext(error, _Context);
        }
    }
    static void Copy(const std::shared_ptr<T>& _Source, std::shared_ptr<T>& _Destination, CopyContext&) { _Destination = _Source; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Load(std::vector<T>& _Out, const Json& _Value, LoadContext& _Context)
    {
        const size_t count = FieldDetail::ReadListSize(_Value, _Context);
        _Out.clear();
        _Out.resize(count);
        for (size_t i = 0; i < count; ++i) {
            LoadContext::Scope scope(_Context, i);
            FieldCodec<T>::Load(_Out[i], FieldDetail::ListElement(_Value, i), _Context);
        }
    }
    static void Copy(const std::vector<T>& _Source, std::vector<T>& _Destination, CopyContext& _Context)
    {
        _Destination.resize(_Source.size());
        for (size_t i = 0; i < _Source.size(); ++i) FieldCodec<T>::Copy(_Source[i], _Destination[i], _Context);
    }
};

template <RecordType T>
struct FieldCodec<T> {
    static void Load(T& _Out, const Json& _Value, LoadContext& _Context)
    {
        FieldDetail::LoadRecordFields(T::StaticType(), &_Out, _Value, _Context);
        CheckLoadedRecord(_Out, _Context);
    }
    static void Copy(const T& _Source, T& _Destination, CopyContext& _Context)
    {
        for (const FieldInfo& field : T::StaticType().GetFields()) field.copy(&_Source, &_Destination, _Context);
    }
};

// Collects the fields a class declares.
template <class T>
class Fields {
public:
    explicit Fields(std::vector<FieldInfo>& _Out) : m_Out(_Out) {}

    template <class M, class C>
    void Add(const char* _Name, M C::*_Member)
    {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the class or one of its bases");
        M T::*member = _Member;
        FieldInfo field;
        field.name = _Name;
        field.load = [member, name = std::string(_Name)](void* _Object, const Json& _Value, LoadContext& _Context) {
            LoadContext::Scope scope(_Context, name);
            FieldCodec<M>::Load(static_cast<T*>(_Object)->*member, _Value, _Context);
        };
        field.copy = [member](const void* _Source, void* _Destination, CopyContext& _Context) {
            FieldCodec<M>::Copy(static_cast<const T*>(_Source)->*member, static_cast<T*>(_Destination)->*member, _Context);
        };
        m_Out.push_back(std::move(field));
    }

private:
    std::vector<FieldInfo>& m_Out;
};

template <class T>
TypeInfo TypeInfo::Build(const char* _Name)
{
    TypeInfo info;
    info.m_Name = _Name;
    info.m_Id = NextId();
    if constexpr (requires { T::Super::StaticType(); }) {
        using Base = typename T::Super;
        static_assert(std::is_base_of_v<Base, T>, "FORGE_OBJECT_TYPE names a base the class does not derive from");
        const TypeInfo& base = Base::StaticType();
        info.m_Base = &base;
        info.m_Lineage = base.m_Lineage;
        // The base's functions take a pointer to a Base; ours get a pointer to a T.
        for (const FieldInfo& inherited : base.GetFields()) {
            FieldInfo field;
            field.name = inherited.name;
            field.load = [load = inherited.load](void* _Object, const Json& _Value, LoadContext& _Context) {
                load(static_cast<Base*>(static_cast<T*>(_Object)), _Value, _Context);
            };
            field.copy = [copy = inherited.copy](const void* _Source, void* _Destination, CopyContext& _Context) {
                copy(static_cast<const Base*>(static_cast<const T*>(_Source)), static_cast<Base*>(static_cast<T*>(_Destination)), _Context);
            };
            info.m_Fields.push_back(std::move(field));
        }
    }
    info.m_Lineage.push_back(info.m_Id);
    Fields<T> fields(info.m_Fields);
    T::DeclareFields(fields);
    if constexpr (std::is_base_of_v<Component, T>) {
        // The hook named in T is Component's own (which does nothing) unless a class on the way
        // down declares one; where the name cannot be taken (overloaded, private) it is called.
        if constexpr (requires { &T::Update; }) info.m_HasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        else info.m_HasUpdate = true;
        if constexpr (requires { &T::LateUpdate; }) info.m_HasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        else info.m_HasLateUpdate = true;
    }
    if constexpr (std::is_base_of_v<Object, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.m_Create = [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); };
    }
    return info;
}

// For objects: the pointer to hand to the field functions of their most-derived type.
inline void* FieldTarget(Object& _Object) { return dynamic_cast<void*>(&_Object); }
inline const void* FieldTarget(const Object& _Object) { return dynamic_cast<const void*>(&_Object); }

} // namespace Engine
