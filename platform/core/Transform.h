#pragma once
// Transform: placement of a scene object and its place in the hierarchy. Local values compose
// parent-first into the world placement; setting a world value under a parent computes the local
// one. World values are cached and recomputed when a local value up the chain changes.

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"

#include <string>
#include <vector>

namespace Engine {

enum class Space { WORLD, SELF };

class Transform : public Component {
    FORGE_OBJECT_TYPE(Transform, Component)
public:
    Transform() = default;

    Vector3 GetPosition() const;
    void SetPosition(const Vector3& _Position);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& _Rotation);
    void SetPositionAndRotation(const Vector3& _Position, const Quaternion& _Rotation);
    Vector3 GetEulerAngles() const;
    void SetEulerAngles(const Vector3& _Angles);
    // World scale as far as a rotated, scaled hierarchy allows (exact without skew).
    Vector3 GetLossyScale() const;

    const Vector3& GetLocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const Vector3& _Position);
    const Quaternion& GetLocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const Quaternion& _Rotation);
    Vector3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& _Angles);
    const Vector3& GetLocalScale() const { return m_LocalScale; }
    void SetLocalScale(const Vector3& _Scale);

    Vector3 Forward() const;
    Vector3 Up() const;
    Vector3 Right() const;

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    // Points get the whole placement; directions only the rotation; vectors rotation and scale.
    Vector3 TransformPoint(const Vector3& _Point) const;
    Vector3 InverseTransformPoint(const Vector3& _Point) const;
    Vector3 TransformDirection(const Vector3& _Direction) const;
    Vector3 InverseTransformDirection(const Vector3& _Direction) const;
    Vector3 InverseTransformVector(const Vector3& _Vector) const;

    void Translate(const Vector3& _Offset, Space _Space = Space::SELF);
    void Rotate(const Vector3& _EulerAngles, Space _Space = Space::SELF);
    void Rotate(const Vector3& _Axis, float _Angle, Space _Space = Space::SELF);

    Transform* GetParent() const { return m_Parent; }
    // With _WorldPositionStays the world placement is kept and the local one recomputed.
    void SetParent(Transform* _Parent, bool _WorldPositionStays = true);
    const std::vector<Transform*>& GetChildren() const { return m_Children; }
    int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int _Index) const;
    // A descendant by a path of names separated by '/', or nullptr.
    Transform* Find(const std::string& _Path) const;
    bool IsChildOf(const Transform* _Parent) const;
    Transform* GetRoot();

    void OnFieldsLoaded() override;

protected:
    void MarkDirty();
    // After the parent changed (set, replaced, or gone with a destruction).
    virtual void ParentChanged() {}
    Vector3 m_LocalPosition{0.0f};
    Quaternion m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 m_LocalScale{1.0f};

private:
    friend class GameObject;
    friend class Scene;
    friend class World;
    void UpdateWorld() const;

    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    mutable bool m_WorldDirty = true;
    mutable Matrix4x4 m_LocalToWorld{1.0f};
    mutable Quaternion m_WorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Engine
