#pragma once
// Designer curves: keys with tangents, cubic Hermite between keys, clamped outside them.

#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> _Keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float _T0, float _V0, float _T1, float _V1);
    // Flat tangents at both ends: ease in and out.
    static AnimationCurve EaseInOut(float _T0, float _V0, float _T1, float _V1);
    static AnimationCurve Constant(float _T0, float _T1, float _Value);

    // 0 for an empty curve; the first or last value outside the keys. Any float is safe: NaN
    // gives the first value, infinities the value at that end.
    float Evaluate(float _Time) const;

    const std::vector<Keyframe>& GetKeys() const { return m_Keys; }
    int Length() const { return static_cast<int>(m_Keys.size()); }

private:
    std::vector<Keyframe> m_Keys; // sorted by time
};

} // namespace Engine
