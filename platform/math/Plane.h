#pragma once
// A plane: a unit normal and a distance, holding the points p with dot(normal, p) + distance
// == 0. The positive side is the one the normal points to.

#include "platform/math/Mathf.h"

namespace Engine {

struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    // Through _Point, facing _Normal (normalised; a zero normal gives a zero plane that has every
    // point on it).
    Plane(const Vector3& _Normal, const Vector3& _Point) : normal(Normalize(_Normal)), distance(-glm::dot(normal, _Point)) {}
    Plane(const Vector3& _Normal, float _Distance) : normal(Normalize(_Normal)), distance(_Distance) {}

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& _Point) const { return glm::dot(normal, _Point) + distance; }
};

} // namespace Engine
