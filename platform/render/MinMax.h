#pragma once
// Designer values that are either one constant or a random pick between two bounds (particle
// start values). In files: a number (or colour) for a constant, [min, max] for a range
// (colours: ["#FF8800", "#FFDD55"]). See MinMaxFields.h for the field forms.

#include "platform/math/MathTypes.h"

namespace Engine {

struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;

    MinMaxFloat() = default;
    MinMaxFloat(float _Constant) : min(_Constant), max(_Constant) {}
    MinMaxFloat(float _Min, float _Max) : min(_Min), max(_Max) {}
    // A draw from the program's random source when it is a range (none for a constant).
    float Pick() const;
};

struct MinMaxColor {
    Color min = ColorWhite;
    Color max = ColorWhite;

    MinMaxColor() = default;
    MinMaxColor(const Color& _Constant) : min(_Constant), max(_Constant) {}
    MinMaxColor(const Color& _Min, const Color& _Max) : min(_Min), max(_Max) {}
    // A random blend between the two (one draw), or the constant.
    Color Pick() const;
};

} // namespace Engine
