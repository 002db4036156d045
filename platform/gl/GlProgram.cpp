/*
 * Builds a linked GL program from two GLSL sources and records its active uniforms, so later
 * lookups search a list in memory instead of asking the driver. Compile is the only way to get an
 * object: it compiles both stages, fixes the attribute locations, links, and then fills the
 * uniform list. A failure on the way deletes the GL objects made so far and throws with the
 * driver's log. The setters resolve a name through that list and write to whichever program is
 * current, so Use has to come before them.
 */
#include "platform/gl/GlProgram.h"
#include "platform/core/Errors.h"
#include "platform/gl/GlHeaders.h"

#include <algorithm>

namespace Engine {

static std::string WithVersion(const std::string& _Source, bool _Fragment)
{
    // A source with its own version line passes through untouched, so a fragment stage written
    // that way must also declare its own float precision.
    if (_Source.rfind("#version", 0) == 0) return _Source;
    return std::string("#version 300 es\n") + (_Fragment ? "precision highp float;\nprecision highp int;\n" : "") + _Source;
}

static std::string InfoLog(GLuint _Object, bool _IsProgram)
{
    GLint length = 0;
    if (_IsProgram) glGetProgramiv(_Object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(_Object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null and is 0 when there is no log; at least one byte
    // keeps the buffer valid. The loop below strips the null and trailing newlines.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    if (_IsProgram) glGetProgramInfoLog(_Object, length, nullptr, log.data());
    else glGetShaderInfoLog(_Object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

static GLuint CompileStage(const std::string& _Name, GLenum _Stage, const std::string& _Source)
{
    const GLuint shader = glCreateShader(_Stage);
    const std::string source = WithVersion(_Source, _Stage == GL_FRAGMENT_SHADER);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader object, so it is read before the delete.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw EngineError("shader " + _Name + ": the " + (_Stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage does not compile: " + log);
    }
    return shader;
}

std::unique_ptr<GlProgram> GlProgram::Compile(const std::string& _Name, const std::string& _VertexSource, const std::string& _FragmentSource)
{
    const GLuint vertex = CompileStage(_Name, GL_VERTEX_SHADER, _VertexSource);
    GLuint fragment = 0;
    // CompileStage frees only its own shader when it throws, so the vertex shader has to be freed
    // here.
    try {
        fragment = CompileStage(_Name, GL_FRAGMENT_SHADER, _FragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    // Bound locations take effect at the next link, so these calls must stay ahead of
    // glLinkProgram.
    glBindAttribLocation(id, GlAttribute::POSITION, "a_Position");
    glBindAttribLocation(id, GlAttribute::NORMAL, "a_Normal");
    glBindAttribLocation(id, GlAttribute::UV, "a_UV");
    glBindAttribLocation(id, GlAttribute::COLOR, "a_Color");
    glBindAttribLocation(id, GlAttribute::TANGENT, "a_Tangent");
    glLinkProgram(id);
    // Attached shaders are only marked for deletion here and go away together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(id, true);
        glDeleteProgram(id);
        throw EngineError("shader " + _Name + ": the program does not link: " + log);
    }

    // From here the object owns the id, so an exception while the list is filled still deletes the
    // program.
    std::unique_ptr<GlProgram> program(new GlProgram(_Name, id));
    GLint count = 0, longest = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(id, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::string name(static_cast<size_t>(std::max(longest, 1)), '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, static_cast<GLuint>(i), longest, &length, &size, &type, name.data());
        std::string uniform(name.data(), static_cast<size_t>(length));
        const int location = glGetUniformLocation(id, uniform.c_str());
        if (location < 0) continue; // inside a uniform block
        // GL reports an array as "name[0]". Only a suffix is cut, so "a[0].b" stays whole, and the
        // location was already fetched with the full name.
        if (uniform.size() > 3 && uniform.compare(uniform.size() - 3, 3, "[0]") == 0) uniform.resize(uniform.size() - 3);
        program->m_Uniforms.push_back({uniform, location, type, size});
    }
    return program;
}

GlProgram::GlProgram(std::string _Name, uint32_t _Id) : m_Name(std::move(_Name)), m_Id(_Id) {}

GlProgram::~GlProgram() { glDeleteProgram(m_Id); }

int GlProgram::GetUniformLocation(std::string_view _Name) const
{
    // Names must match exactly as stored: an array is found by its bare name, while "name[0]" or
    // "name[1]" gives -1.
    for (const Uniform& uniform : m_Uniforms) {
        if (uniform.name == _Name) return uniform.location;
    }
    return -1;
}

void GlProgram::Use() const { glUseProgram(m_Id); }

void GlProgram::SetInt(std::string_view _Name, int _Value) const
{
    if (const int at = GetUniformLocation(_Name); at >= 0) glUniform1i(at, _Value);
}

void GlProgram::SetFloat(std::string_view _Name, float _Value) const
{
    if (const int at = GetUniformLocation(_Name); at >= 0) glUniform1f(at, _Value);
}

void GlProgram::SetVector2(std::string_view _Name, float _X, float _Y) const
{
    if (const int at = GetUniformLocation(_Name); at >= 0) glUniform2f(at, _X, _Y);
}

void GlProgram::SetVector4(std::string_view _Name, const float* _Values) const
{
    if (const int at = GetUniformLocation(_Name); at >= 0) glUniform4fv(at, 1, _Values);
}

void GlProgram::SetMatrix4(std::string_view _Name, const float* _ColumnMajor) const
{
    if (const int at = GetUniformLocation(_Name); at >= 0) glUniformMatrix4fv(at, 1, GL_FALSE, _ColumnMajor);
}

} // namespace Engine
