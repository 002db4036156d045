/*
 * Reads JSON values into the field types that assets declare, and fails with the file and field
 * when a value has the wrong shape. LoadRecordFile opens a file and hands its object to
 * LoadRecordFields, which finds each key's FieldInfo and runs its load function; that leads
 * through a FieldCodec to one of the readers here, and back to LoadRecordFields for nested
 * records. The readers share the LoadContext, whose scopes track the place being read. They rely
 * on Fail never returning: the code after a check takes the value as valid.
 */
#include "platform/assets/Fields.h"
#include "platform/core/Layers.h"
#include "platform/math/Rotation.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>

namespace Engine {

namespace FieldDetail {

void RethrowInContext(const EngineError& _Error, LoadContext& _Context)
{
    // An error inside another file names that file; say where it was reached from as well.
    const auto* asset = dynamic_cast<const AssetError*>(&_Error);
    // An error that already names this file passes through unchanged, which avoids naming the file
    // twice as it travels up. An error from another file becomes the message of a new one raised
    // at the current field.
    if (asset && asset->GetFile() == _Context.GetFile()) throw *asset;
    _Context.Fail(_Error.what());
}

std::string TypeOfJson(const Json& _Value)
{
    switch (_Value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
    }
}

// Lets the templates in Fields.h test for null without including the JSON library.
bool IsNull(const Json& _Value) { return _Value.is_null(); }


size_t ReadListSize(const Json& _Value, LoadContext& _Context)
{
    if (!_Value.is_array()) _Context.Fail("expected a list, got " + TypeOfJson(_Value));
    return _Value.size();
}

// The index must be below the size from ReadListSize: the const operator[] does not check it.
const Json& ListElement(const Json& _Value, size_t _Index) { return _Value[_Index]; }

long long ReadInteger(const Json& _Value, LoadContext& _Context, long long _Min, unsigned long long _Max)
{
    // The JSON library keeps 3.0 as a floating-point number, so it is refused here even though its
    // value is whole.
    if (!_Value.is_number_integer()) _Context.Fail("expected a whole number, got " + TypeOfJson(_Value));
    const auto wide = _Value.get<long long>();
    // _Max is unsigned so that it can hold the limit of the widest unsigned type, and the test for
    // wide > 0 keeps a negative number from turning huge in the cast. For an 8-bit unsigned field
    // the limits are 0 and 255: -1 fails the first test, 256 the second.
    if (wide < _Min || (wide > 0 && static_cast<unsigned long long>(wide) > _Max)) _Context.Fail("number " + std::to_string(wide) + " is out of range");
    return wide;
}

long long ReadEnum(const Json& _Value, LoadContext& _Context, const std::vector<std::string>* _Names)
{
    if (_Value.is_number_integer()) {
        // Named values count up from 0; a number outside them would be no value at all.
        const long long number = _Value.get<long long>();
        if (_Names) {
            const auto count = static_cast<long long>(_Names->size());
            // With three names the valid numbers are 0, 1 and 2.
            if (number < 0 || number >= count) _Context.Fail("value " + std::to_string(number) + " is outside 0.." + std::to_string(count - 1));
        }
        return static_cast<int>(number);
    }
    if (_Names && _Value.is_string()) {
        const std::string& text = _Value.get_ref<const std::string&>();
        for (size_t i = 0; i < _Names->size(); ++i) {
            // The match is exact, including case, and the position in the list is the
            // enumeration's value.
            if ((*_Names)[i] == text) return static_cast<long long>(i);
        }
        std::string known;
        for (const auto& name : *_Names) known += (known.empty() ? "" : ", ") + name;
        _Context.Fail("unknown value \"" + text + "\" (one of: " + known + ")");
    }
    _Context.Fail("expected an enumeration value, got " + TypeOfJson(_Value));
}

float ReadFloat(const Json& _Value, LoadContext& _Context)
{
    if (_Value.is_number()) return _Value.get<float>();
    // JSON has no infinities; curves need them for stepped tangents.
    if (_Value.is_string()) {
        const std::string text = _Value.get<std::string>();
        if (text == "inf" || text == "Infinity") return INFINITY;
        if (text == "-inf" || text == "-Infinity") return -INFINITY;
    }
    _Context.Fail("expected a number, got " + TypeOfJson(_Value));
}

// Writes as many floats as the list holds and leaves the rest of _Out alone, so callers put their
// defaults there first. _Out needs room for _Max floats. Unlike ReadFloat, it does not take the
// infinity strings.
void ReadFloats(const Json& _Value, LoadContext& _Context, float* _Out, size_t _Min, size_t _Max)
{
    if (!_Value.is_array() || _Value.size() < _Min || _Value.size() > _Max) {
        _Context.Fail("expected a list of " + std::to_string(_Min) + (_Min == _Max ? "" : " to " + std::to_string(_Max)) +
                      " numbers, got " + TypeOfJson(_Value) + (_Value.is_array() ? " of " + std::to_string(_Value.size()) : ""));
    }
    for (size_t i = 0; i < _Value.size(); ++i) {
        if (!_Value[i].is_number()) _Context.Fail("element " + std::to_string(i) + " is not a number");
        _Out[i] = _Value[i].get<float>();
    }
}

static int HexDigit(char _C)
{
    if (_C >= '0' && _C <= '9') return _C - '0';
    if (_C >= 'a' && _C <= 'f') return _C - 'a' + 10;
    if (_C >= 'A' && _C <= 'F') return _C - 'A' + 10;
    return -1;
}

Color ReadColor(const Json& _Value, LoadContext& _Context)
{
    if (_Value.is_string()) {
        const std::string text = _Value.get<std::string>();
        if (text.size() != 7 && text.size() != 9) _Context.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
        if (text[0] != '#') _Context.Fail("a colour string starts with '#', got \"" + text + "\"");
        // Alpha starts at 1, and a colour without an alpha pair keeps it.
        float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        // Each pass takes two digits after the '#': a string of 7 characters gives three passes,
        // one of 9 gives four. In "#FF8000" the second pair is 8 * 16 + 0 = 128, which gives 128 /
        // 255, about 0.502.
        for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            const int high = HexDigit(text[1 + i * 2]);
            const int low = HexDigit(text[2 + i * 2]);
            if (high < 0 || low < 0) _Context.Fail("\"" + text + "\" is not a hexadecimal colour");
            channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return Color(channels[0], channels[1], channels[2], channels[3]);
    }
    Color color(0.0f, 0.0f, 0.0f, 1.0f);
    // Fills the colour through the address of x, which needs its components to lie next to each
    // other as floats. With three numbers, alpha stays 1.
    ReadFloats(_Value, _Context, &color.x, 3, 4);
    return color;
}

Quaternion ReadRotation(const Json& _Value, LoadContext& _Context)
{
    float values[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    ReadFloats(_Value, _Context, values, 3, 4);
    // The length of the list chooses the meaning: three numbers are Euler angles, four are the
    // quaternion's own x, y, z, w. The four are normalized because numbers typed or rounded in a
    // file rarely have unit length.
    if (_Value.size() == 3) return Euler(values[0], values[1], values[2]);
    return NormalizeQuat(MakeQuaternion(values[0], values[1], values[2], values[3]));
}

AnimationCurve ReadCurve(const Json& _Value, LoadContext& _Context)
{
    if (_Value.is_object()) {
        if (_Value.size() != 1) _Context.Fail("a curve object has one key: linear, easeInOut or constant");
        // Copies: the item that items().begin() hands out lives only as long as the statement.
        const auto item = _Value.items().begin();
        const std::string kind = item.key();
        const Json& arguments = item.value();
        // Handled before the other forms because its argument is a bare number, while they take a
        // list of four.
        if (kind == "constant") return AnimationCurve::Constant(0.0f, 1.0f, ReadFloat(arguments, _Context));
        float points[4];
        ReadFloats(arguments, _Context, points, 4, 4);
        if (kind == "linear") return AnimationCurve::Linear(points[0], points[1], points[2], points[3]);
        if (kind == "easeInOut") return AnimationCurve::EaseInOut(points[0], points[1], points[2], points[3]);
        _Context.Fail("unknown curve form \"" + kind + "\" (linear, easeInOut or constant)");
    }
    if (!_Value.is_array()) _Context.Fail("expected a curve: a list of [time, value, inTangent, outTangent] keys");
    // A curve without keys gives 0 everywhere: whatever it eases would never move.
    if (_Value.empty()) _Context.Fail("a curve needs at least one key: [time, value] or [time, value, inTangent, outTangent]");
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < _Value.size(); ++i) {
        // Errors inside this key are reported with its index in the list.
        LoadContext::Scope scope(_Context, i);
        const Json& key = _Value[i];
        if (!key.is_array() || (key.size() != 2 && key.size() != 4)) {
            _Context.Fail("a key is [time, value] or [time, value, inTangent, outTangent]");
        }
        Keyframe frame;
        // ReadFloat rather than ReadFloats, so that "inf" and "-inf" work as stepped tangents. A
        // key of two numbers keeps the tangents a new Keyframe starts with.
        frame.time = ReadFloat(key[0], _Context);
        frame.value = ReadFloat(key[1], _Context);
        if (key.size() == 4) {
            frame.inTangent = ReadFloat(key[2], _Context);
            frame.outTangent = ReadFloat(key[3], _Context);
        }
        keys.push_back(frame);
    }
    return AnimationCurve(std::move(keys));
}

// Accepts the three keys in whatever order the object yields them. Each may be left out: the mode
// is then BLEND, and a missing list reaches the Gradient empty.
Gradient ReadGradient(const Json& _Value, LoadContext& _Context)
{
    if (!_Value.is_object()) _Context.Fail("expected a gradient {\"colors\": [[time, colour], ...], \"alphas\": [[time, alpha], ...]}");
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    Gradient::Mode mode = Gradient::Mode::BLEND;
    for (const auto& [key, value] : _Value.items()) {
        LoadContext::Scope scope(_Context, key);
        if (key == "colors" || key == "alphas") {
            if (!value.is_array()) _Context.Fail("expected a list of [time, value] keys");
            for (size_t i = 0; i < value.size(); ++i) {
                LoadContext::Scope element(_Context, i);
                if (!value[i].is_array() || value[i].size() != 2) _Context.Fail("a key is [time, value]");
                const float time = ReadFloat(value[i][0], _Context);
                // The file puts the time first, the key structures put it last.
                if (key == "colors") colors.push_back({ReadColor(value[i][1], _Context), time});
                else alphas.push_back({ReadFloat(value[i][1], _Context), time});
            }
        } else if (key == "mode") {
            // Comparing a JSON value with text is simply false when it is not a string, so a
            // number here ends in the same error as an unknown word.
            if (value == "BLEND") mode = Gradient::Mode::BLEND;
            else if (value == "FIXED") mode = Gradient::Mode::FIXED;
            else _Context.Fail("expected \"BLEND\" or \"FIXED\"");
        } else {
            _Context.Fail("unknown gradient key (colors, alphas, mode)");
        }
    }
    return Gradient(std::move(colors), std::move(alphas), mode);
}

GameObject* ReadObjectReference(const Json& _Value, LoadContext& _Context, const std::string& _Wanted)
{
    if (_Value.is_null()) return nullptr;
    if (!_Value.is_string()) _Context.Fail("expected a reference to a " + _Wanted + " (a path, \"#id\" or \"@Template\"), got " + TypeOfJson(_Value));
    const std::string text = _Value.get<std::string>();
    if (!text.empty() && text[0] == '@') {
        try {
            // The database returns the cached template or loads it now, so reading one file can
            // set off the reading of others.
            return _Context.GetAssets().LoadTemplate(text.substr(1));
        } catch (const EngineError& error) {
            RethrowInContext(error, _Context);
        }
    }
    // resolveObject looks up objects of the file being read. LoadRecordFile leaves it unset, so a
    // plain data record gets this error for a path or "#id".
    if (!_Context.resolveObject) _Context.Fail("a data file can only reference templates (\"@...\"), not \"" + text + "\"");
    GameObject* object = _Context.resolveObject(text);
    if (!object) _Context.Fail("no object \"" + text + "\" in this file");
    return object;
}

// _Value must be a string. The Ref codec ensures this by calling only after ReadObjectReference
// has returned an object, which null never does.
void FailMissingComponent(const Json& _Value, LoadContext& _Context, const std::string& _Wanted)
{
    _Context.Fail("\"" + _Value.get<std::string>() + "\" has no " + _Wanted);
}

uint32_t ReadLayerMask(const Json& _Value, LoadContext& _Context)
{
    // Non-negative numbers may be stored as signed or unsigned, and both are taken as a ready
    // mask. A negative one falls through to the list check and fails there.
    if (_Value.is_number_unsigned() || (_Value.is_number_integer() && _Value.get<long long>() >= 0)) {
        if (_Value.get<unsigned long long>() > 0xFFFFFFFFull) _Context.Fail("a layer mask has 32 bits");
        return _Value.get<uint32_t>();
    }
    if (!_Value.is_array()) _Context.Fail("expected a list of layer names, got " + TypeOfJson(_Value));
    uint32_t mask = 0;
    for (const Json& name : _Value) {
        if (!name.is_string()) _Context.Fail("expected layer names, got " + TypeOfJson(name));
        const int layer = _Context.GetAssets().GetLayers().NameToLayer(name.get<std::string>());
        if (layer < 0) _Context.Fail("unknown layer \"" + name.get<std::string>() + "\" (layers are named in ProjectSettings.json)");
        // Names are combined with OR, so a repeated name changes nothing and an empty list gives
        // 0.
        mask |= LayerMask::FromLayer(layer);
    }
    return mask;
}

std::string ReadAssetPath(const Json& _Value, LoadContext& _Context)
{
    if (!_Value.is_string()) _Context.Fail("expected an asset reference \"@Folder/Name\", got " + TypeOfJson(_Value));
    const std::string text = _Value.get<std::string>();
    // At least one character must follow the '@': "@Meshes/Pot" gives "Meshes/Pot", while "@"
    // alone fails.
    if (text.size() < 2 || text[0] != '@') _Context.Fail("an asset reference starts with '@', got \"" + text + "\"");
    return text.substr(1);
}

void LoadRecordFields(const TypeInfo& _Type, void* _Record, const Json& _Value, LoadContext& _Context)
{
    if (!_Value.is_object()) _Context.Fail("expected an object with the fields of " + _Type.GetName() + ", got " + TypeOfJson(_Value));
    // Goes through the keys in the file, not the declared fields, so a field the file omits keeps
    // the value the record already had.
    for (const auto& [key, value] : _Value.items()) {
        const FieldInfo* field = _Type.FindField(key);
        if (!field) {
            // Needed only for an unknown key: the load function of a declared field opens a scope
            // with its own name.
            LoadContext::Scope scope(_Context, key);
            std::string known;
            for (const FieldInfo& candidate : _Type.GetFields()) known += (known.empty() ? "" : ", ") + candidate.name;
            _Context.Fail(_Type.GetName() + " has no such field (fields: " + (known.empty() ? "none" : known) + ")");
        }
        field->load(_Record, value, _Context);
    }
}

void LoadRecordFile(AssetDatabase& _Assets, const std::string& _NormalizedPath, const TypeInfo& _Type, void* _Record,
                    void (*_Check)(const void* _Record, const LoadContext& _Context))
{
    const Json document = _Assets.ReadJson(_NormalizedPath);
    LoadContext context(_Assets, _NormalizedPath);
    // A copy that can be changed: "type" is removed after the check, since LoadRecordFields would
    // refuse it as an unknown field unless the record declares one.
    Json fields = document;
    if (fields.is_object() && fields.contains("type")) {
        if (!fields["type"].is_string() || fields["type"].get<std::string>() != _Type.GetName()) {
            // dump() prints whatever JSON is there, so the message also works when "type" is not a
            // string.
            context.Fail("this file holds a " + fields["type"].dump() + ", not a " + _Type.GetName());
        }
        fields.erase("type");
    }
    LoadRecordFields(_Type, _Record, fields, context);
    // Runs last, because range checks may compare several fields and need them all read.
    _Check(_Record, context);
}

} // namespace FieldDetail

void FieldCodec<bool>::Load(bool& _Out, const Json& _Value, LoadContext& _Context)
{
    if (!_Value.is_boolean()) _Context.Fail("expected true or false, got " + FieldDetail::TypeOfJson(_Value));
    _Out = _Value.get<bool>();
}

void FieldCodec<std::string>::Load(std::string& _Out, const Json& _Value, LoadContext& _Context)
{
    if (!_Value.is_string()) _Context.Fail("expected a string, got " + FieldDetail::TypeOfJson(_Value));
    _Out = _Value.get<std::string>();
}

void FieldCodec<LayerMaskValue>::Load(LayerMaskValue& _Out, const Json& _Value, LoadContext& _Context)
{
    _Out.value = FieldDetail::ReadLayerMask(_Value, _Context);
}

void FieldCodec<Vector2>::Load(Vector2& _Out, const Json& _Value, LoadContext& _Context)
{
    FieldDetail::ReadFloats(_Value, _Context, &_Out.x, 2, 2);
}

void FieldCodec<Vector3>::Load(Vector3& _Out, const Json& _Value, LoadContext& _Context)
{
    FieldDetail::ReadFloats(_Value, _Context, &_Out.x, 3, 3);
}

void FieldCodec<Vector2Int>::Load(Vector2Int& _Out, const Json& _Value, LoadContext& _Context)
{
    if (!_Value.is_array() || _Value.size() != 2 || !_Value[0].is_number_integer() || !_Value[1].is_number_integer()) {
        _Context.Fail("expected [x, y] with whole numbers");
    }
    _Out = Vector2Int(_Value[0].get<int>(), _Value[1].get<int>());
}

// Shares the colour reader, so three numbers are enough and w becomes 1, and the "#RRGGBB" form
// works too.
void FieldCodec<Vector4>::Load(Vector4& _Out, const Json& _Value, LoadContext& _Context)
{
    _Out = FieldDetail::ReadColor(_Value, _Context);
}

void FieldCodec<Quaternion>::Load(Quaternion& _Out, const Json& _Value, LoadContext& _Context)
{
    _Out = FieldDetail::ReadRotation(_Value, _Context);
}

void FieldCodec<Matrix4x4>::Load(Matrix4x4& _Out, const Json& _Value, LoadContext& _Context)
{
    // The file gives one flat list of exactly 16 numbers, written in the order the matrix lies in
    // memory, not four nested rows.
    FieldDetail::ReadFloats(_Value, _Context, &_Out[0][0], 16, 16);
}

void FieldCodec<AnimationCurve>::Load(AnimationCurve& _Out, const Json& _Value, LoadContext& _Context)
{
    // The curve is assigned only after it has been read completely, so a failure leaves the old
    // one in place.
    _Out = FieldDetail::ReadCurve(_Value, _Context);
}

void FieldCodec<Gradient>::Load(Gradient& _Out, const Json& _Value, LoadContext& _Context)
{
    _Out = FieldDetail::ReadGradient(_Value, _Context);
}

} // namespace Engine
