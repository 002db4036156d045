/*
 * Keeps values by property name on top of a shader's defaults, builds such a set of values from a
 * JSON file, and holds the table of globals shared by the whole program. Numeric reads look in the
 * material's own table first, then at the shader's default, then fall back to zero. Loading
 * resolves the shader first, because the declared type of each property decides how its JSON value
 * is read, and then stores the result through the same setters that code uses.
 */
#include "platform/render/Material.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Fields.h"

#include <nlohmann/json.hpp>

namespace Engine {

Material::Material(std::shared_ptr<const Shader> _Shader) : m_Shader(std::move(_Shader))
{
    if (m_Shader) m_Name = m_Shader->GetName();
}

bool Material::HasProperty(const std::string& _Name) const
{
    if (m_Shader && m_Shader->FindProperty(_Name)) return true;
    // Scale and offset entries are not looked at: a name that only had SetTextureScale called on
    // it counts only if the shader declares it.
    return m_Vectors.count(_Name) > 0 || m_Textures.count(_Name) > 0;
}

static Vector4 DefaultOf(const Shader* _Shader, const std::string& _Name)
{
    if (_Shader) {
        if (const ShaderProperty* property = _Shader->FindProperty(_Name)) return property->defaultValue;
    }
    return Vector4(0.0f);
}

void Material::SetColor(const std::string& _Name, const Color& _Color) { m_Vectors[_Name] = _Color; }

Color Material::GetColor(const std::string& _Name) const { return GetVector(_Name); }

// Shares the table with colours and vectors, so this replaces a colour stored under the same name.
// After SetFloat with 0.5, GetVector gives (0.5, 0, 0, 0).
void Material::SetFloat(const std::string& _Name, float _Value) { m_Vectors[_Name] = Vector4(_Value, 0.0f, 0.0f, 0.0f); }

float Material::GetFloat(const std::string& _Name) const { return GetVector(_Name).x; }

void Material::SetVector(const std::string& _Name, const Vector4& _Value) { m_Vectors[_Name] = _Value; }

Vector4 Material::GetVector(const std::string& _Name) const
{
    // An explicit zero is an entry like any other and wins over the shader's default; only a
    // missing entry falls through.
    if (const auto found = m_Vectors.find(_Name); found != m_Vectors.end()) return found->second;
    return DefaultOf(m_Shader.get(), _Name);
}

void Material::SetTexture(const std::string& _Name, MaterialTexture _Texture) { m_Textures[_Name] = std::move(_Texture); }

MaterialTexture Material::GetTexture(const std::string& _Name) const
{
    const auto found = m_Textures.find(_Name);
    return found == m_Textures.end() ? MaterialTexture() : found->second;
}

Vector4 Material::GetTextureScaleOffset(std::string_view _Name) const
{
    const auto found = m_ScaleOffsets.find(_Name);
    // The neutral transform: scale 1 and offset 0 leave texture coordinates unchanged.
    return found == m_ScaleOffsets.end() ? Vector4(1.0f, 1.0f, 0.0f, 0.0f) : found->second;
}

void Material::SetTextureOffset(const std::string& _Name, const Vector2& _Offset)
{
    // All four numbers are stored together, so the current ones are read first to keep the scale.
    // With scale (2, 2) stored, an offset of (0.5, 0) gives (2, 2, 0.5, 0).
    Vector4 st = GetTextureScaleOffset(_Name);
    m_ScaleOffsets[_Name] = Vector4(st.x, st.y, _Offset.x, _Offset.y);
}

Vector2 Material::GetTextureOffset(const std::string& _Name) const
{
    const Vector4 st = GetTextureScaleOffset(_Name);
    return {st.z, st.w};
}

void Material::SetTextureScale(const std::string& _Name, const Vector2& _Scale)
{
    Vector4 st = GetTextureScaleOffset(_Name);
    m_ScaleOffsets[_Name] = Vector4(_Scale.x, _Scale.y, st.z, st.w);
}

Vector2 Material::GetTextureScale(const std::string& _Name) const
{
    const Vector4 st = GetTextureScaleOffset(_Name);
    return {st.x, st.y};
}

int Material::GetRenderQueue() const
{
    // Any negative number, not just -1, means unset; 0 is a valid queue of its own.
    if (m_RenderQueue >= 0) return m_RenderQueue;
    return m_Shader ? m_Shader->GetRenderQueue() : RenderQueue::GEOMETRY;
}

std::shared_ptr<Material> Material::Load(AssetDatabase& _Assets, const std::string& _AssetPath)
{
    const std::string file = _Assets.Normalize(_AssetPath);
    const Json document = _Assets.ReadJson(file);
    LoadContext context(_Assets, file);
    // The checks in this function rely on Fail not returning: the code after each one uses the
    // value as if the check had passed.
    if (!document.is_object()) context.Fail("expected a material object");
    if (!document.contains("shader") || !document["shader"].is_string()) context.Fail("a material names its \"shader\"");
    std::shared_ptr<const Shader> shader;
    {
        // The block ends this scope before the property loop opens scopes of its own.
        LoadContext::Scope scope(context, "shader");
        try {
            shader = _Assets.Load<Shader>("Shaders/" + document["shader"].get<std::string>());
        } catch (const EngineError& error) {
            FieldDetail::RethrowInContext(error, context);
        }
    }
    auto material = std::make_shared<Material>(shader);
    std::string name = file;
    // Only the bare file name is kept: "Materials/Copper.json" becomes "Copper". The length test
    // below also keeps the subtraction from wrapping round on short names.
    if (const size_t slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) name.resize(name.size() - 5);
    material->SetName(name);

    for (const auto& [key, value] : document.items()) {
        LoadContext::Scope scope(context, key);
        // This key and "renderQueue" are settings of the material itself, so they must be handled
        // before the lookup that rejects names the shader does not declare.
        if (key == "shader") continue;
        if (key == "renderQueue") {
            if (!value.is_number_integer()) context.Fail("expected a whole number");
            material->SetRenderQueue(value.get<int>());
            continue;
        }
        const ShaderProperty* property = shader->FindProperty(key);
        if (!property) context.Fail("the shader " + shader->GetName() + " has no property " + key);
        switch (property->type) {
        case ShaderPropertyType::COLOR: material->SetColor(key, FieldDetail::ReadColor(value, context)); break;
        case ShaderPropertyType::FLOAT: material->SetFloat(key, FieldDetail::ReadFloat(value, context)); break;
        case ShaderPropertyType::VECTOR: {
            Vector4 vector(0.0f);
            // Fills the components in order from x; those the file leaves out keep the zero set
            // above, so [3, 4] gives (3, 4, 0, 0).
            FieldDetail::ReadFloats(value, context, &vector.x, 2, 4);
            material->SetVector(key, vector);
            break;
        }
        case ShaderPropertyType::TEXTURE: {
            // Starts at the value itself, which suits the short form; the object form redirects it
            // to its "texture" entry, and both then share the loading code below.
            const Json* path = &value;
            // When this stays false the wrap mode is left alone, not reset, so it cannot undo a
            // repeat asked for by another material.
            bool repeat = false;
            if (value.is_object()) {
                for (const auto& [textureKey, textureValue] : value.items()) {
                    LoadContext::Scope inner(context, textureKey);
                    Vector2 pair(0.0f);
                    if (textureKey == "texture") {
                        path = &textureValue;
                    } else if (textureKey == "scale" || textureKey == "offset") {
                        FieldDetail::ReadFloats(textureValue, context, &pair.x, 2, 2);
                        if (textureKey == "scale") material->SetTextureScale(key, pair);
                        else material->SetTextureOffset(key, pair);
                    } else if (textureKey == "repeat") {
                        if (!textureValue.is_boolean()) context.Fail("expected true or false");
                        repeat = textureValue.get<bool>();
                    } else {
                        context.Fail("unknown texture setting (texture, scale, offset, repeat)");
                    }
                }
                // An unmoved pointer means the object had no "texture" entry. The scale and offset
                // are already stored by now, and the continue goes on to the file's next key.
                if (path == &value) continue; // only scale or offset
            }
            // A null texture leaves the property unset, so GetTexture returns an empty one; a
            // scale or offset given beside it still holds.
            if (path->is_null()) continue;
            const std::string texturePath = FieldDetail::ReadAssetPath(*path, context);
            try {
                const std::shared_ptr<Texture> texture = _Assets.Load<Texture>(texturePath);
                // A picture meant to tile (scrolled by UV_Panning, scaled up) repeats for every
                // material that uses it.
                if (repeat) texture->SetWrap(WrapMode::REPEAT);
                material->SetTexture(key, std::shared_ptr<const Texture>(texture));
            } catch (const EngineError& error) {
                FieldDetail::RethrowInContext(error, context);
            }
            break;
        }
        }
    }
    return material;
}

namespace ShaderGlobals {

namespace {
// The std::less<> comparator lets the lookups below search with a string_view without building a
// std::string.
struct Globals {
    std::map<std::string, MaterialTexture, std::less<>> textures;
    std::map<std::string, Vector4, std::less<>> vectors;
};
Globals& Get()
{
    // Built on first use, so globals can be set even while other static objects are being
    // constructed.
    static Globals globals;
    return globals;
}
} // namespace

void SetTexture(const std::string& _Name, MaterialTexture _Texture) { Get().textures[_Name] = std::move(_Texture); }

MaterialTexture GetTexture(std::string_view _Name)
{
    const auto found = Get().textures.find(_Name);
    return found == Get().textures.end() ? MaterialTexture() : found->second;
}

void SetVector(const std::string& _Name, const Vector4& _Value) { Get().vectors[_Name] = _Value; }
void SetFloat(const std::string& _Name, float _Value) { Get().vectors[_Name] = Vector4(_Value, 0.0f, 0.0f, 0.0f); }
void SetColor(const std::string& _Name, const Color& _Color) { Get().vectors[_Name] = _Color; }

// Null tells an unset name apart from one set to zero. The pointer leads into the map itself:
// adding other names leaves it valid, setting the same name changes the value it shows, and Clear
// makes it dangle.
const Vector4* FindVector(std::string_view _Name)
{
    const auto found = Get().vectors.find(_Name);
    return found == Get().vectors.end() ? nullptr : &found->second;
}

void Clear()
{
    Get().textures.clear();
    Get().vectors.clear();
}

} // namespace ShaderGlobals

} // namespace Engine
