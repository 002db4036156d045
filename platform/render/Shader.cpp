/*
 * Turns a shader's JSON file and its GLSL program files into an immutable Shader object. Find puts
 * the folder before a name and asks Resources; Load does the parsing, with ReadQueue,
 * ReadProperty, ReadEnum and ReadProgram handling the separate values. One LoadContext goes
 * through all of them, and nested scopes tell it which key is being read when a Fail is raised.
 * The Shader is built only after the whole document has been accepted, so a failed load leaves no
 * half-filled object.
 */
#include "platform/render/Shader.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Fields.h"
#include "platform/render/GpuResources.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace Engine {

static constexpr const char* c_Folder = "Shaders/";

Shader::Shader(std::string _Name, std::vector<ShaderProperty> _Properties, std::vector<ShaderPass> _Passes, int _Queue, bool _Lit, bool _CastShadows)
    : m_Name(std::move(_Name)), m_Properties(std::move(_Properties)), m_Passes(std::move(_Passes)), m_Queue(_Queue), m_Lit(_Lit), m_CastShadows(_CastShadows)
{
}

// Gives the backend's handle back to GpuResources. Shaders cannot be copied, so no second object
// releases the same handle.
Shader::~Shader() { GpuResources::Release(GpuResources::Kind::SHADER, m_GpuCopy.handle); }

std::shared_ptr<const Shader> Shader::Find(const std::string& _Name) { return Resources::Load<Shader>(c_Folder + _Name); }

// The pointer leads into m_Properties, so it is valid only as long as the shader lives. An unknown
// name gives nullptr, which callers must check.
const ShaderProperty* Shader::FindProperty(const std::string& _Name) const
{
    for (const ShaderProperty& property : m_Properties) {
        if (property.name == _Name) return &property;
    }
    return nullptr;
}

// FieldCodec fills a variable by reference; this wrapper returns the value instead, so a pass
// setting can be read in one expression.
template <class E>
static E ReadEnum(const Json& _Value, LoadContext& _Context)
{
    E value{};
    FieldCodec<E>::Load(value, _Value, _Context);
    return value;
}

// Reads a program file and splices in its includes (each file once).
static std::string ReadProgram(AssetDatabase& _Assets, const std::string& _File, LoadContext& _Context, std::set<std::string>& _Included, int _Depth)
{
    // The pass's own program is depth 0, so 16 levels of includes are accepted and the 17th fails.
    if (_Depth > 16) _Context.Fail("includes nested too deep at " + _File);
    // Compared one path part at a time: "../Lit.glsl" fails, while a file called "a..b.glsl"
    // passes. Included files come through here too.
    for (const auto& part : std::filesystem::path(_File)) {
        if (part == "..") _Context.Fail("program file " + _File + " is outside the Shaders folder");
    }
    std::ifstream in(_Assets.FullPath(c_Folder + _File), std::ios::binary);
    if (!in) _Context.Fail("program file " + std::string(c_Folder) + _File + " not found");
    std::string out, line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const size_t start = line.find_first_not_of(" \t");
        // Only spaces and tabs may stand before the directive. Any other spelling, such as "#
        // include", is copied into the source as an ordinary line.
        if (start != std::string::npos && line.compare(start, 8, "#include") == 0) {
            const size_t open = line.find('"', start);
            // A missing opening quote is carried on as npos, so the single check below covers both
            // quotes.
            const size_t close = open == std::string::npos ? std::string::npos : line.find('"', open + 1);
            if (close == std::string::npos) _Context.Fail(_File + ":" + std::to_string(number) + ": expected #include \"File.glsl\"");
            const std::string included = line.substr(open + 1, close - open - 1);
            // The name is recorded before the file is read, so files that include each other do
            // not recurse forever. A repeated include adds only the empty line below. Names are
            // resolved from the Shaders folder, not from the including file's own.
            if (_Included.insert(included).second) out += ReadProgram(_Assets, included, _Context, _Included, _Depth + 1);
            out += "\n";
            continue;
        }
        out += line + "\n";
    }
    return out;
}

static int ReadQueue(const Json& _Value, LoadContext& _Context)
{
    // An integer is taken as it stands, which lets a shader sit between the named queues, for
    // example 2100 just after GEOMETRY. A number with a fraction falls through to the failure.
    if (_Value.is_number_integer()) return _Value.get<int>();
    if (_Value.is_string()) {
        const std::string name = _Value.get<std::string>();
        if (name == "BACKGROUND") return RenderQueue::BACKGROUND;
        if (name == "GEOMETRY") return RenderQueue::GEOMETRY;
        if (name == "ALPHA_TEST") return RenderQueue::ALPHA_TEST;
        if (name == "TRANSPARENT") return RenderQueue::TRANSPARENT;
        if (name == "OVERLAY") return RenderQueue::OVERLAY;
    }
    // No return follows, so this function relies on Fail not coming back; the checks elsewhere in
    // this code rely on it too.
    _Context.Fail("expected a queue number or one of BACKGROUND, GEOMETRY, ALPHA_TEST, TRANSPARENT, OVERLAY");
}

static ShaderProperty ReadProperty(const std::string& _Name, const Json& _Value, LoadContext& _Context)
{
    ShaderProperty property;
    property.name = _Name;
    if (!_Value.is_array() || _Value.size() != 2 || !_Value[0].is_string()) _Context.Fail("expected [type, default]");
    const std::string type = _Value[0].get<std::string>();
    if (type != "color" && type != "float" && type != "vector" && type != "texture") _Context.Fail("unknown property type \"" + type + "\" (color, float, vector, texture)");
    // From here on the second element is being read, so failures in the default value are reported
    // against it rather than the whole property.
    LoadContext::Scope scope(_Context, "[1]");
    if (type == "color") {
        property.type = ShaderPropertyType::COLOR;
        property.defaultValue = FieldDetail::ReadColor(_Value[1], _Context);
    } else if (type == "float") {
        property.type = ShaderPropertyType::FLOAT;
        // A float uses x alone; the other components keep their initial value.
        property.defaultValue.x = FieldDetail::ReadFloat(_Value[1], _Context);
    } else if (type == "vector") {
        property.type = ShaderPropertyType::VECTOR;
        // ReadFloats gets the address of x and fills four floats from there, so Vector4 must keep
        // its components next to each other.
        FieldDetail::ReadFloats(_Value[1], _Context, &property.defaultValue.x, 4, 4);
    } else {
        property.type = ShaderPropertyType::TEXTURE;
        const std::string name = _Value[1].is_string() ? _Value[1].get<std::string>() : "";
        if (name != "white" && name != "black" && name != "gray" && name != "clear") _Context.Fail("a texture default is white, black, gray or clear");
        property.defaultTexture = name;
    }
    return property;
}

std::shared_ptr<Shader> Shader::Load(AssetDatabase& _Assets, const std::string& _AssetPath)
{
    const std::string file = _Assets.Normalize(_AssetPath);
    std::string name = file;
    // "Shaders/Forge/Lit.json" becomes "Forge/Lit", the name Find accepts. Searching with rfind
    // from position 0 matches the folder only at the very start.
    if (name.rfind(c_Folder, 0) == 0) name.erase(0, std::char_traits<char>::length(c_Folder));
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) name.resize(name.size() - 5);

    const Json document = _Assets.ReadJson(file);
    LoadContext context(_Assets, file);
    if (!document.is_object()) context.Fail("expected a shader object");
    // These values stand when the file leaves the keys out: opaque geometry, unlit, casting no
    // shadow.
    int queue = RenderQueue::GEOMETRY;
    bool lit = false, castShadows = false;
    std::vector<ShaderProperty> properties;
    std::vector<ShaderPass> passes;
    // Each key fills its own variable, so the order of the keys in the file does not matter.
    for (const auto& [key, value] : document.items()) {
        LoadContext::Scope scope(context, key);
        if (key == "queue") {
            queue = ReadQueue(value, context);
        } else if (key == "lit" || key == "castShadows") {
            if (!value.is_boolean()) context.Fail("expected true or false");
            (key == "lit" ? lit : castShadows) = value.get<bool>();
        } else if (key == "properties") {
            if (!value.is_object()) context.Fail("expected {\"_Name\": [type, default], ...}");
            for (const auto& [propertyName, propertyValue] : value.items()) {
                LoadContext::Scope inner(context, propertyName);
                properties.push_back(ReadProperty(propertyName, propertyValue, context));
            }
        } else if (key == "passes") {
            if (!value.is_array() || value.empty()) context.Fail("expected a list of at least one pass");
            for (size_t i = 0; i < value.size(); ++i) {
                LoadContext::Scope inner(context, i);
                const Json& entry = value[i];
                if (!entry.is_object()) context.Fail("expected a pass object");
                ShaderPass pass;
                for (const auto& [passKey, passValue] : entry.items()) {
                    LoadContext::Scope field(context, passKey);
                    if (passKey == "program") {
                        if (!passValue.is_string()) context.Fail("expected the program file, relative to Shaders/");
                        pass.file = c_Folder + passValue.get<std::string>();
                        // Every pass starts with an empty set, because each source is complete in
                        // itself: two passes that include the same file both need its text.
                        std::set<std::string> included;
                        pass.source = ReadProgram(_Assets, passValue.get<std::string>(), context, included, 0);
                    } else if (passKey == "blend") {
                        pass.blend = ReadEnum<BlendMode>(passValue, context);
                    } else if (passKey == "zWrite") {
                        if (!passValue.is_boolean()) context.Fail("expected true or false");
                        pass.zWrite = passValue.get<bool>();
                    } else if (passKey == "zTest") {
                        pass.zTest = ReadEnum<DepthTest>(passValue, context);
                    } else if (passKey == "cull") {
                        pass.cull = ReadEnum<CullMode>(passValue, context);
                    } else if (passKey == "copy") {
                        if (!passValue.is_boolean()) context.Fail("expected true or false");
                        pass.copy = passValue.get<bool>();
                    } else {
                        // Unknown keys fail, so a misspelt "zwrite" is reported instead of quietly
                        // leaving zWrite at true.
                        context.Fail("unknown pass setting (program, blend, zWrite, zTest, cull, copy)");
                    }
                }
                // Reached by a pass without "program" and also by one whose program file is empty.
                if (pass.source.empty()) context.Fail("the pass names no program");
                passes.push_back(std::move(pass));
            }
        } else {
            context.Fail("unknown shader setting (queue, lit, castShadows, properties, passes)");
        }
    }
    // Catches a missing "passes" key; an empty list has already failed above.
    if (passes.empty()) context.Fail("a shader needs \"passes\"");
    return std::make_shared<Shader>(name, std::move(properties), std::move(passes), queue, lit, castShadows);
}

} // namespace Engine
