/*
 * Reads MinMax values from JSON, where the shape of the value decides between a constant and a
 * range; bounds are stored in the order given, without sorting.
 */
#include "platform/render/MinMaxFields.h"

#include <nlohmann/json.hpp>

namespace Engine {

void FieldCodec<MinMaxFloat>::Load(MinMaxFloat& _Out, const Json& _Value, LoadContext& _Context)
{
    if (_Value.is_array()) {
        float bounds[2] = {0.0f, 0.0f};
        FieldDetail::ReadFloats(_Value, _Context, bounds, 2, 2);
        _Out = MinMaxFloat(bounds[0], bounds[1]);
    } else {
        _Out = MinMaxFloat(FieldDetail::ReadFloat(_Value, _Context));
    }
}

// A list of numbers is one colour, even with two entries, so only a first entry that is not a
// number marks a range of two colours.
void FieldCodec<MinMaxColor>::Load(MinMaxColor& _Out, const Json& _Value, LoadContext& _Context)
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

} // namespace Engine
