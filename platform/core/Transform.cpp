/*
 * Treats local position, rotation and scale as the source of truth and derives the world matrix
 * and rotation from them on demand. Setters write a local value and mark the transform and its
 * descendants dirty; a world getter then recomputes through the parent chain and clears the flag.
 * World setters convert their argument into the parent's space and go through the local setters.
 * Reparenting edits both ends of the link, the parent pointer and the child list, then restores
 * the world placement if asked.
 */
#include "platform/core/Transform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"

#include <algorithm>

namespace Engine {

void Transform::OnFieldsLoaded()
{
    // The local values were written directly; nothing cached before that still holds.
    m_WorldDirty = false;
    MarkDirty();
}

void Transform::MarkDirty()
{
    // A dirty transform always has dirty descendants, so the walk can stop early.
    if (m_WorldDirty) return;
    m_WorldDirty = true;
    for (Transform* child : m_Children) child->MarkDirty();
}

void Transform::UpdateWorld() const
{
    if (!m_WorldDirty) return;
    const Matrix4x4 local = TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    if (m_Parent) {
        m_LocalToWorld = m_Parent->LocalToWorldMatrix() * local;
        // The rotation is multiplied up the chain on its own rather than read back from the
        // matrix, where scale would be mixed in.
        m_WorldRotation = m_Parent->GetRotation() * m_LocalRotation;
    } else {
        m_LocalToWorld = local;
        m_WorldRotation = m_LocalRotation;
    }
    // The parent calls above have already cleaned the parent, so a clean transform never sits
    // below a dirty one. The early return in MarkDirty depends on that.
    m_WorldDirty = false;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const
{
    UpdateWorld();
    return m_LocalToWorld;
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::GetPosition() const { return Vector3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(const Vector3& _Position)
{
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(_Position) : _Position);
}

Quaternion Transform::GetRotation() const
{
    UpdateWorld();
    return m_WorldRotation;
}

void Transform::SetRotation(const Quaternion& _Rotation)
{
    // Solves parent * local = world for local, hence the inverse of the parent's rotation on the
    // left.
    SetLocalRotation(m_Parent ? NormalizeQuat(Inverse(m_Parent->GetRotation()) * _Rotation) : _Rotation);
}

void Transform::SetPositionAndRotation(const Vector3& _Position, const Quaternion& _Rotation)
{
    SetPosition(_Position);
    SetRotation(_Rotation);
}

Vector3 Transform::GetEulerAngles() const { return Engine::EulerAngles(GetRotation()); }
void Transform::SetEulerAngles(const Vector3& _Angles) { SetRotation(Euler(_Angles)); }
Vector3 Transform::GetLocalEulerAngles() const { return Engine::EulerAngles(m_LocalRotation); }
void Transform::SetLocalEulerAngles(const Vector3& _Angles) { SetLocalRotation(Euler(_Angles)); }

Vector3 Transform::GetLossyScale() const
{
    Vector3 scale = m_LocalScale;
    // Multiplies axis by axis and ignores rotation: scales (2,1,1) and (3,1,1) give (6,1,1) even
    // when the child is turned against its parent.
    for (const Transform* parent = m_Parent; parent; parent = parent->m_Parent) scale *= parent->m_LocalScale;
    return scale;
}

void Transform::SetLocalPosition(const Vector3& _Position)
{
    m_LocalPosition = _Position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& _Rotation)
{
    m_LocalRotation = _Rotation;
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& _Scale)
{
    m_LocalScale = _Scale;
    MarkDirty();
}

Vector3 Transform::Forward() const { return GetRotation() * VectorForward; }
Vector3 Transform::Up() const { return GetRotation() * VectorUp; }
Vector3 Transform::Right() const { return GetRotation() * VectorRight; }

Vector3 Transform::TransformPoint(const Vector3& _Point) const { return Vector3(LocalToWorldMatrix() * Vector4(_Point, 1.0f)); }

Vector3 Transform::InverseTransformPoint(const Vector3& _Point) const
{
    // Undo parent-first, one level at a time, so that zero scales only lose their own axis.
    const Vector3 local = m_Parent ? m_Parent->InverseTransformPoint(_Point) : _Point;
    // Offset, rotation and scale are undone in the reverse of the order they were applied. With no
    // rotation, local position 1, scale 2 and a point at 5 in the parent's space, an axis gives (5
    // - 1) / 2 = 2.
    const Vector3 unrotated = Inverse(m_LocalRotation) * (local - m_LocalPosition);
    auto safeDivide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return Vector3(safeDivide(unrotated.x, m_LocalScale.x), safeDivide(unrotated.y, m_LocalScale.y),
                   safeDivide(unrotated.z, m_LocalScale.z));
}

Vector3 Transform::TransformDirection(const Vector3& _Direction) const { return GetRotation() * _Direction; }
Vector3 Transform::InverseTransformDirection(const Vector3& _Direction) const { return Inverse(GetRotation()) * _Direction; }

Vector3 Transform::InverseTransformVector(const Vector3& _Vector) const
{
    // Subtracting two converted points cancels the translation and leaves the inverse rotation and
    // scale of the whole chain.
    return InverseTransformPoint(_Vector + GetPosition()) - InverseTransformPoint(GetPosition());
}

void Transform::Translate(const Vector3& _Offset, Space _Space)
{
    // Both branches move in world units: SELF only turns the offset by the world rotation, so
    // scale does not stretch the step.
    if (_Space == Space::WORLD) SetPosition(GetPosition() + _Offset);
    else SetPosition(GetPosition() + TransformDirection(_Offset));
}

void Transform::Rotate(const Vector3& _EulerAngles, Space _Space)
{
    const Quaternion turn = Euler(_EulerAngles);
    // A turn multiplied on the right is about the transform's own axes, one on the left about the
    // world's. Normalizing keeps rounding errors from building up over repeated turns.
    if (_Space == Space::SELF) SetLocalRotation(NormalizeQuat(m_LocalRotation * turn));
    else SetRotation(NormalizeQuat(turn * GetRotation()));
}

void Transform::Rotate(const Vector3& _Axis, float _Angle, Space _Space)
{
    const Quaternion turn = AngleAxis(_Angle, _Axis);
    if (_Space == Space::SELF) SetLocalRotation(NormalizeQuat(m_LocalRotation * turn));
    else SetRotation(NormalizeQuat(turn * GetRotation()));
}

void Transform::SetParent(Transform* _Parent, bool _WorldPositionStays)
{
    if (_Parent == m_Parent) return;
    // A link to itself or to a descendant would close a loop, and walks up the parent chain such
    // as GetRoot would never end.
    if (_Parent && (_Parent == this || _Parent->IsChildOf(this))) {
        throw EngineError("cannot parent " + GetName() + " under its own descendant " + _Parent->GetName());
    }
    // Read before the link changes; afterwards these getters would answer for the new parent.
    const Vector3 worldPosition = GetPosition();
    const Quaternion worldRotation = GetRotation();
    const Vector3 worldScale = GetLossyScale();

    if (m_Parent) {
        auto& siblings = m_Parent->m_Children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    m_Parent = _Parent;
    if (_Parent) {
        _Parent->m_Children.push_back(this);
        if (_Parent->GetGameObject()->GetScene() != GetGameObject()->GetScene()) {
            _Parent->GetGameObject()->GetScene()->Adopt(GetGameObject());
        }
    }
    m_WorldDirty = false; // force the walk below to reach every descendant
    MarkDirty();
    ParentChanged();

    if (_WorldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = _Parent ? _Parent->GetLossyScale() : VectorOne;
        auto safeDivide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        // Divides out the new parent's scale: a world scale of 6 under a parent of 3 gives a local
        // 2. An axis the parent scales to zero gets 0, so its former size is lost.
        SetLocalScale(Vector3(safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                              safeDivide(worldScale.z, parentScale.z)));
    }
    GetGameObject()->RefreshActiveInHierarchy();
}

Transform* Transform::GetChild(int _Index) const
{
    if (_Index < 0 || _Index >= GetChildCount()) {
        throw EngineError("child index " + std::to_string(_Index) + " out of range on " + GetName());
    }
    return m_Children[static_cast<size_t>(_Index)];
}

Transform* Transform::Find(const std::string& _Path) const
{
    const size_t slash = _Path.find('/');
    // Without a slash the search gives npos, and the head is the whole path.
    const std::string head = _Path.substr(0, slash);
    for (Transform* child : m_Children) {
        if (child->GetName() != head) continue;
        if (slash == std::string::npos) return child;
        // A failed search below this child does not end the loop: for "Arm/Hand", a second child
        // named Arm is tried when the first has no Hand.
        if (Transform* found = child->Find(_Path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* _Parent) const
{
    // The walk starts at this transform, so it counts as a child of itself; a null argument gives
    // false.
    for (const Transform* at = this; at; at = at->m_Parent) {
        if (at == _Parent) return true;
    }
    return false;
}

Transform* Transform::GetRoot()
{
    Transform* at = this;
    while (at->m_Parent) at = at->m_Parent;
    return at;
}

} // namespace Engine
