#pragma once
// Field forms of the MinMax values, for the .cpp files that declare such fields: a number or
// [min, max]; a colour or [low colour, high colour]. Read in MinMaxFields.cpp.

#include "platform/assets/Fields.h"
#include "platform/render/MinMax.h"

namespace Engine {

template <>
struct FieldCodec<MinMaxFloat> {
    static void Load(MinMaxFloat& _Out, const Json& _Value, LoadContext& _Context);
    static void Copy(const MinMaxFloat& _Source, MinMaxFloat& _Destination, CopyContext&) { _Destination = _Source; }
};

template <>
struct FieldCodec<MinMaxColor> {
    static void Load(MinMaxColor& _Out, const Json& _Value, LoadContext& _Context);
    static void Copy(const MinMaxColor& _Source, MinMaxColor& _Destination, CopyContext&) { _Destination = _Source; }
};

} // namespace Engine
