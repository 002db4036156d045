#pragma once
// Object: the base of scene objects and components. Ref<T>: a weak handle to one of them.
//
// Objects are owned by their scene (objects) or their scene object (components). Everything
// else holds Ref<T>: once the object is destroyed (after the frame's updates), every Ref to it
// reads as none. Using a Ref that reads as none throws NullReferenceError, which the runner
// reports; it never dereferences freed memory.

#include "platform/core/Errors.h"
#include "platform/core/TypeInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace Engine {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const TypeInfo& GetType() const = 0;
    // The same, asked of the object once: its type never changes once it is made. Not for use
    // in constructors, where the object is not yet of its own type.
    const TypeInfo& GetOwnType() const
    {
        if (!m_Type) m_Type = &GetType();
        return *m_Type;
    }
    uint64_t GetInstanceId() const { return m_InstanceId; }

private:
    uint64_t m_InstanceId;
    mutable const TypeInfo* m_Type = nullptr;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* _Target) { Reset(_Target); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& _Other) : m_Owner(_Other.GetOwner()), m_Target(_Other.GetUnchecked())
    {
    }

    // The target, or nullptr once it is destroyed.
    T* Get() const { return m_Owner.expired() ? nullptr : m_Target; }
    T* operator->() const { return Require(); }
    T& operator*() const { return *Require(); }
    explicit operator bool() const { return !m_Owner.expired(); }
    bool IsNone() const { return m_Owner.expired(); }

    // Two handles are equal when they name the same living object, or both read as none.
    template <class U>
    bool operator==(const Ref<U>& _Other) const
    {
        return static_cast<const void*>(Get()) == static_cast<const void*>(_Other.Get());
    }
    bool operator==(const T* _Other) const { return Get() == _Other; }
    bool operator==(std::nullptr_t) const { return IsNone(); }

    // For conversions between handle types only.
    const std::weak_ptr<Object>& GetOwner() const { return m_Owner; }
    T* GetUnchecked() const { return m_Target; }

private:
    void Reset(T* _Target);
    T* Require() const
    {
        T* target = Get();
        if (!target) ThrowNullReference(typeid(T));
        return target;
    }
    [[noreturn]] static void ThrowNullReference(const std::type_info& _Type);

    std::weak_ptr<Object> m_Owner;
    T* m_Target = nullptr;
};

[[noreturn]] void ThrowNullReferenceOf(const std::type_info& _Type);

// A class that declares its own type (FORGE_OBJECT_TYPE) rather than inheriting its base's.
template <class T>
concept DeclaresOwnType = requires { typename T::DeclaredType; } && std::is_same_v<typename T::DeclaredType, std::remove_const_t<T>>;

// _Object as a T, or nullptr when it is none or not one. Classes that declare their own type are
// told by their type ids; others (interfaces, class templates between two declared types) by
// dynamic_cast.
template <class T, class From>
T* ObjectCast(From* _Object)
{
    if constexpr (DeclaresOwnType<T> && std::is_base_of_v<Object, From> && std::is_base_of_v<std::remove_const_t<From>, std::remove_const_t<T>>) {
        if (_Object && _Object->GetOwnType().IsA(std::remove_const_t<T>::StaticType())) return static_cast<T*>(_Object);
        return nullptr;
    } else {
        return dynamic_cast<T*>(_Object);
    }
}

template <class T>
void Ref<T>::ThrowNullReference(const std::type_info& _Type)
{
    ThrowNullReferenceOf(_Type);
}

template <class T>
void Ref<T>::Reset(T* _Target)
{
    m_Target = _Target;
    if (!_Target) {
        m_Owner.reset();
        return;
    }
    // T may be an interface; find the Object it is part of.
    if constexpr (std::is_base_of_v<Object, T>) {
        m_Owner = static_cast<Object*>(const_cast<std::remove_const_t<T>*>(_Target))->weak_from_this();
    } else {
        Object* object = dynamic_cast<Object*>(const_cast<std::remove_const_t<T>*>(_Target));
        if (object) m_Owner = object->weak_from_this();
    }
    if (m_Owner.expired()) m_Target = nullptr;
}

} // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    size_t operator()(const Engine::Ref<T>& _Ref) const { return std::hash<const void*>()(_Ref.Get()); }
};
