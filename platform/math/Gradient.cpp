/*
 * Evaluates colour and alpha as two independent key lists and joins the results. SetKeys sorts
 * both lists, and the lookup depends on that order.
 */
#include "platform/math/Gradient.h"
#include "platform/math/Mathf.h"

#include <algorithm>

namespace Engine {

Gradient::Gradient(std::vector<GradientColorKey> _ColorKeys, std::vector<GradientAlphaKey> _AlphaKeys, Mode _Mode)
    : m_Mode(_Mode)
{
    SetKeys(std::move(_ColorKeys), std::move(_AlphaKeys));
}

Gradient Gradient::TwoColors(const Color& _From, const Color& _To)
{
    // Alphas are copied into their own keys because Evaluate drops the alpha of colour keys.
    return Gradient({{_From, 0.0f}, {_To, 1.0f}}, {{_From.a, 0.0f}, {_To.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> _ColorKeys, std::vector<GradientAlphaKey> _AlphaKeys)
{
    m_ColorKeys = std::move(_ColorKeys);
    m_AlphaKeys = std::move(_AlphaKeys);
    std::stable_sort(m_ColorKeys.begin(), m_ColorKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(m_AlphaKeys.begin(), m_AlphaKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

// Blends between the two keys around _Time (or holds the left one in fixed mode).
template <class Key, class Value, class Get>
static Value EvaluateKeys(const std::vector<Key>& _Keys, float _Time, Gradient::Mode _Mode, Value _Default, Get _Get)
{
    if (_Keys.empty()) return _Default;
    if (_Time <= _Keys.front().time) return _Get(_Keys.front());
    if (_Time >= _Keys.back().time) return _Get(_Keys.back());
    for (size_t i = 1; i < _Keys.size(); ++i) {
        // The first key at or after the time ends the interval. Of two inner keys sharing a time,
        // the earlier one applies at exactly that time and the later one just after it.
        if (_Time <= _Keys[i].time) {
            const Key& a = _Keys[i - 1];
            const Key& b = _Keys[i];
            // Fixed mode takes the key at the right end of the interval: with keys at 0 and 1,
            // time 0.3 gives the key at 1.
            if (_Mode == Gradient::Mode::FIXED) return _Get(b);
            const float span = b.time - a.time;
            const float t = span > 0.0f ? (_Time - a.time) / span : 1.0f;
            // With keys at 0.2 and 0.6, time 0.3 gives t = 0.25, a quarter of the way from a to b.
            return _Get(a) + (_Get(b) - _Get(a)) * t;
        }
    }
    return _Get(_Keys.back());
}

Color Gradient::Evaluate(float _Time) const
{
    // Keys placed outside 0..1 are never reached, but they still shape the blend inside the range.
    const float time = Mathf::Clamp01(_Time);
    const Vector3 rgb = EvaluateKeys(m_ColorKeys, time, m_Mode, Vector3(1.0f),
                                     [](const GradientColorKey& k) { return Vector3(k.color); });
    const float alpha = EvaluateKeys(m_AlphaKeys, time, m_Mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return Color(rgb, alpha);
}

} // namespace Engine
