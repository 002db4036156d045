#pragma once
// Colour gradients over 0..1: colour keys and alpha keys, each blended linearly between keys.

#include "platform/math/MathTypes.h"

#include <vector>

namespace Engine {

struct GradientColorKey {
    Color color = ColorWhite; // alpha ignored
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

class Gradient {
public:
    enum class Mode { BLEND, FIXED };

    Gradient() = default;
    Gradient(std::vector<GradientColorKey> _ColorKeys, std::vector<GradientAlphaKey> _AlphaKeys, Mode _Mode = Mode::BLEND);

    // A two-key gradient between two colours (alphas included).
    static Gradient TwoColors(const Color& _From, const Color& _To);

    // White, opaque, when no keys are set.
    Color Evaluate(float _Time) const;

    void SetKeys(std::vector<GradientColorKey> _ColorKeys, std::vector<GradientAlphaKey> _AlphaKeys);

private:
    std::vector<GradientColorKey> m_ColorKeys; // sorted by time
    std::vector<GradientAlphaKey> m_AlphaKeys; // sorted by time
    Mode m_Mode = Mode::BLEND;
};

} // namespace Engine
