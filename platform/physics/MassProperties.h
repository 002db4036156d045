#pragma once
// Volume, centre and inertia of solid shapes, for the bodies of the physics step. Inertia is
// per unit density, about the shape's own centroid, in world axes; a body scales the sum of its
// shapes by its mass over their volume.

#include "platform/math/MathTypes.h"

namespace Engine {

class ConvexHull;

struct MassProperties {
    float volume = 0.0f;
    Vector3 centroid{0.0f};
    glm::mat3 inertia{0.0f};

    // A box with unit axes (the columns of _Axes) and half sizes along them.
    static MassProperties Box(const Vector3& _Center, const glm::mat3& _Axes, const Vector3& _Half);
    static MassProperties Sphere(const Vector3& _Center, float _Radius);
    // The segment _A.._B with round ends of _Radius.
    static MassProperties Capsule(const Vector3& _A, const Vector3& _B, float _Radius);
    static MassProperties Hull(const ConvexHull& _Hull);

    // The two solids as one (centroid and inertia moved to the common centre).
    void Add(const MassProperties& _Other);
    // The solid under a placement (any rotation, scale and mirroring): the volume scales by the
    // determinant, the second moment by the linear part on both sides.
    MassProperties Transformed(const Matrix4x4& _Matrix) const;
};

} // namespace Engine
