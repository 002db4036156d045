#pragma once
// Field forms of the MinMax values, for the .cpp files that declare such fields.

#include "platform/assets/Fields.h"
#include "platform/render/MinMax.h"

namespace Engine {

template <>
struct FieldCodec<MinMaxFloat> {
    static void Load(MinMaxFloat& _Out, const Json& _Value, LoadContext& _Context)
    {
        if (_Value.is_array()) {
            float bounds[2] = {0.0f, 0.0f};
            FieldDetail::ReadFloats(_Value, _Context, bounds, 2, 2);
            _Out = MinMaxFloat(bounds[0], bounds[1]);
        } else {
            _Out = MinMaxFloat(FieldDetail::ReadFloat(_Value, _Context));
        }
    }
    static void Copy(const MinMaxFloat& _Source, MinMaxFloat& _Destination, CopyContext&) { _Destination = _Source; }
    static Json ToJson(const MinMaxFloat& _Value) { return _Value.min == _Value.max ? Json(_Value.min) : Json::array({_Value.min, _Value.max}); }
};

template <>
struct FieldCodec<MinMaxColor> {
    static void Load(MinMaxColor& _Out, const Json& _Value, LoadContext& _Context)
    {
        // Two colours as strings or lists; anything else is one colour.
        if (_Value.is_array() && _Value.size() == 2 && !_Value[0].is_number()) {
            LoadContext::Scope first(_Context, "[0]");
            const Color low = FieldDetail::ReadColor(_Value[0], _Context);
            LoadContext::Scope second(_Context, "[1]");
            _Out = MinMaxColor(low, FieldDetail::ReadColor(_Value[1], _Context));
        } else {
            _Out = MinMaxColor(FieldDetail::ReadColor(_Value, _Context));
        }
    }
    static void Copy(const MinMaxColor& _Source, MinMaxColor& _Destination, CopyContext&) { _Destination = _Source; }
    static Json ToJson(const MinMaxColor& _Value)
    {
        auto color = [](const Color& _C) { return Json::array({_C.r, _C.g, _C.b, _C.a}); };
        return _Value.min == _Value.max ? color(_Value.min) : Json::array({color(_Value.min), color(_Value.max)});
    }
};

} // namespace Engine
