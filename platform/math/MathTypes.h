#pragma once
// Vector, rotation and colour types of the engine layer. glm does the arithmetic; the helpers in
// Mathf.h and Rotation.h follow the engine conventions (left-handed, y up, degrees in the API).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// RGBA, each channel a float in 0..1.
using Color = glm::vec4;

inline constexpr Vector3 VectorZero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 VectorOne{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 VectorUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 VectorDown{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 VectorRight{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 VectorLeft{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 VectorForward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 VectorBack{0.0f, 0.0f, -1.0f};

inline constexpr Color ColorWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color ColorBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color ColorRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color ColorClear{0.0f, 0.0f, 0.0f, 0.0f};

// glm's quaternion constructor takes w first; this one reads like the engine's (x, y, z, w).
inline Quaternion MakeQuaternion(float _X, float _Y, float _Z, float _W) { return Quaternion(_W, _X, _Y, _Z); }
inline const Quaternion QuaternionIdentity = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);

} // namespace Engine
