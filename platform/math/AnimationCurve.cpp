#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> _Keys) : m_Keys(std::move(_Keys))
{
    std::stable_sort(m_Keys.begin(), m_Keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float _T0, float _V0, float _T1, float _V1)
{
    // Equal times would divide by zero in the slope, so they collapse to a single key.
    if (_T0 == _T1) return AnimationCurve({{_T0, _V0, 0.0f, 0.0f}});
    const float slope = (_V1 - _V0) / (_T1 - _T0);
    return AnimationCurve({{_T0, _V0, 0.0f, slope}, {_T1, _V1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float _T0, float _V0, float _T1, float _V1)
{
    if (_T0 == _T1) return AnimationCurve({{_T0, _V0, 0.0f, 0.0f}});
    return AnimationCurve({{_T0, _V0, 0.0f, 0.0f}, {_T1, _V1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float _T0, float _T1, float _Value)
{
    return AnimationCurve({{_T0, _Value, 0.0f, 0.0f}, {_T1, _Value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float _Time) const
{
    if (m_Keys.empty()) return 0.0f;
    // NaN compares false with every key: it would pass both clamps and find no key after it.
    if (std::isnan(_Time) || _Time <= m_Keys.front().time) return m_Keys.front().value;
    if (_Time >= m_Keys.back().time) return m_Keys.back().value;

    const auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), _Time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    // Only keys out of order (a NaN key time) land here; the clamps stand for the curve then.
    if (next == m_Keys.begin()) return m_Keys.front().value;
    if (next == m_Keys.end()) return m_Keys.back().value;
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    // An infinite tangent makes a step: hold the left key's value.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    const float s = (_Time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

} // namespace Engine
