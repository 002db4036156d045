#pragma once
// A material: a shader and values for its named properties (colours, floats, vectors,
// textures with their scale and offset). Renderers share material assets; a renderer's own
// copy comes from Renderer::GetMaterial (see Renderer.h).
//
// Material files (assets/Materials/*.json) name the shader and set properties it declares:
//   { "shader": "Forge/Lit", "_Color": "#B87333", "_Metallic": 0.9, "_Smoothness": 0.6,
//     "_MainTex": {"texture": "@Textures/Grain.png", "scale": [2, 2], "offset": [0, 0]},
//     "renderQueue": 2000 }
// A texture property may also be just "@Textures/Grain.png". Properties the shader does not
// declare are errors in files; code may set any name (the shader ignores what it does not use).

#include "platform/math/MathTypes.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {

class AssetDatabase;

class Material {
public:
    explicit Material(std::shared_ptr<const Shader> _Shader);
    // A copy: the same shader and values, named "<name> (Instance)" by Renderer::GetMaterial.
    Material(const Material& _Other) = default;
    Material& operator=(const Material& _Other) = default;

    static std::shared_ptr<Material> Load(AssetDatabase& _Assets, const std::string& _AssetPath);

    const std::shared_ptr<const Shader>& GetShader() const { return m_Shader; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& _Name) { m_Name = _Name; }

    // True when the shader declares the property or a value was set for it.
    bool HasProperty(const std::string& _Name) const;

    // Unset values read as the shader's default, or zero (a clear colour) when it has none.
    void SetColor(const std::string& _Name, const Color& _Color);
    Color GetColor(const std::string& _Name) const;
    void SetFloat(const std::string& _Name, float _Value);
    float GetFloat(const std::string& _Name) const;
    void SetInt(const std::string& _Name, int _Value) { SetFloat(_Name, static_cast<float>(_Value)); }
    void SetVector(const std::string& _Name, const Vector4& _Value);
    Vector4 GetVector(const std::string& _Name) const;
    void SetTexture(const std::string& _Name, MaterialTexture _Texture);
    // Empty when nothing was set (the backend then uses the shader's default picture).
    MaterialTexture GetTexture(const std::string& _Name) const;
    void SetTextureOffset(const std::string& _Name, const Vector2& _Offset);
    Vector2 GetTextureOffset(const std::string& _Name) const;
    void SetTextureScale(const std::string& _Name, const Vector2& _Scale);
    Vector2 GetTextureScale(const std::string& _Name) const;

    // The main colour ("_Color") and main texture ("_MainTex").
    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(const Color& _Color) { SetColor("_Color", _Color); }
    void SetMainTexture(MaterialTexture _Texture) { SetTexture("_MainTex", std::move(_Texture)); }
    Vector2 GetMainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& _Offset) { SetTextureOffset("_MainTex", _Offset); }
    Vector2 GetMainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const Vector2& _Scale) { SetTextureScale("_MainTex", _Scale); }

    // The shader's queue unless set (-1 goes back to the shader's).
    int GetRenderQueue() const;
    void SetRenderQueue(int _Queue) { m_RenderQueue = _Queue; }
    int GetPassCount() const { return m_Shader ? m_Shader->GetPassCount() : 0; }

    // Everything set so far, for the backend.
    const std::map<std::string, Vector4, std::less<>>& GetVectorValues() const { return m_Vectors; }
    const std::map<std::string, MaterialTexture, std::less<>>& GetTextureValues() const { return m_Textures; }
    // (scale x, scale y, offset x, offset y) of a texture property.
    Vector4 GetTextureScaleOffset(std::string_view _Name) const;

private:
    std::shared_ptr<const Shader> m_Shader;
    std::string m_Name;
    // Colours, vectors and floats (in x) share one table: a shader reads a name as one kind.
    std::map<std::string, Vector4, std::less<>> m_Vectors;
    std::map<std::string, MaterialTexture, std::less<>> m_Textures;
    std::map<std::string, Vector4, std::less<>> m_ScaleOffsets;
    int m_RenderQueue = -1;
};

// Values every draw can read that no material sets ("_GlowMap" bound by a command list, for
// one): materials win over globals of the same name.
namespace ShaderGlobals {
void SetTexture(const std::string& _Name, MaterialTexture _Texture);
MaterialTexture GetTexture(std::string_view _Name);
void SetVector(const std::string& _Name, const Vector4& _Value);
void SetFloat(const std::string& _Name, float _Value);
void SetColor(const std::string& _Name, const Color& _Color);
const Vector4* FindVector(std::string_view _Name);
// Forgets every global (a new backend starts clean).
void Clear();
} // namespace ShaderGlobals

} // namespace Engine
