#pragma once
// A linked GLSL ES 3.00 program with its uniforms looked up once, by name.
//
// Vertex inputs have fixed locations (GlAttribute), so every mesh layout fits every program.
// Sources that do not start with "#version" get "#version 300 es" and a default float precision
// put in front of them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

namespace GlAttribute {
constexpr int POSITION = 0; // in vec3 a_Position
constexpr int NORMAL = 1;   // in vec3 a_Normal
constexpr int UV = 2;       // in vec2 a_UV
constexpr int COLOR = 3;    // in vec4 a_Color
constexpr int TANGENT = 4;  // in vec4 a_Tangent
} // namespace GlAttribute

class GlProgram {
public:
    struct Uniform {
        std::string name; // array uniforms without their "[0]"
        int location;
        uint32_t type; // GL_FLOAT_VEC4, GL_SAMPLER_2D, ...
        int size;      // array length, 1 for plain uniforms
    };

    // Compiles and links the two stages; throws EngineError carrying _Name and the compiler's
    // log when either fails. Needs a current GL context.
    static std::unique_ptr<GlProgram> Compile(const std::string& _Name, const std::string& _VertexSource, const std::string& _FragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    uint32_t GetId() const { return m_Id; }
    const std::string& GetName() const { return m_Name; }
    const std::vector<Uniform>& GetUniforms() const { return m_Uniforms; }
    // -1 when the program has no such active uniform.
    int GetUniformLocation(std::string_view _Name) const;
    void Use() const;

    // Setters by name for the current program (Use first); absent uniforms are skipped.
    void SetInt(std::string_view _Name, int _Value) const;
    void SetFloat(std::string_view _Name, float _Value) const;
    void SetVector2(std::string_view _Name, float _X, float _Y) const;
    void SetVector4(std::string_view _Name, const float* _Values) const;
    void SetMatrix4(std::string_view _Name, const float* _ColumnMajor) const;

private:
    GlProgram(std::string _Name, uint32_t _Id);

    std::string m_Name;
    uint32_t m_Id;
    std::vector<Uniform> m_Uniforms;
};

} // namespace Engine
