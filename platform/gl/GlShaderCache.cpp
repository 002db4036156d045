/*
 * Turns the passes of a Shader into programs, each with a plan that says where every uniform gets
 * its value. Get follows the handle in the shader's GpuCopy to a slot, and the first request for a
 * pass sends its source through Build, which compiles both stages and sorts the uniforms. The
 * result, or the fact that it failed, stays in the slot until Release. The renderer's own programs
 * take the same way through Build in the constructor, without a Shader, so a GL context has to be
 * current by then.
 */
#include "platform/gl/GlShaderCache.h"
#include "platform/core/Errors.h"
#include "platform/gl/GlHeaders.h"
#include "platform/log/Log.h"
#include "platform/render/Shader.h"

#include <map>

namespace Engine {

namespace {

// The renderer's own programs. Game shaders live in assets/Shaders.
const char* const c_ShadowCasterSource = R"(
uniform mat4 u_ObjectToWorld;
uniform mat4 u_ViewProjection;
#ifdef VERTEX
in vec3 a_Position;
void main() { gl_Position = u_ViewProjection * (u_ObjectToWorld * vec4(a_Position, 1.0)); }
#endif
#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = vec4(1.0); }
#endif
)";

// A triangle that covers the target, from the vertex index alone.
const char* const c_CopySource = R"(
#ifdef VERTEX
out vec2 v_UV;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_UV = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_UV;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV); }
#endif
)";

// The finished frame onto the screen with its edges smoothed (after Lottes's FXAA): where the
// corners around a pixel differ enough in brightness, the picture is read along the edge they
// show and blended, unless that overshoots the local range. Pixels of one brightness, most of
// a picture, cost five plain reads.
const char* const c_SmoothSource = R"(
#ifdef VERTEX
out vec2 v_UV;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_UV = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
out vec4 o_Color;
const float c_EdgeShare = 0.125; // of the brightest corner: less contrast is no edge
const float c_EdgeLeast = 0.0312;
const float c_ReduceShare = 0.125;
const float c_ReduceLeast = 0.0078;
const float c_Span = 8.0; // texels at most along an edge
float Luma(vec3 _Color) { return dot(_Color, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 last = textureSize(_MainTex, 0) - 1;
    ivec2 at = ivec2(v_UV * _MainTex_TexelSize.zw);
    vec3 middle = texelFetch(_MainTex, at, 0).rgb;
    float lm = Luma(middle);
    float lnw = Luma(texelFetch(_MainTex, clamp(at + ivec2(-1, 1), ivec2(0), last), 0).rgb);
    float lne = Luma(texelFetch(_MainTex, clamp(at + ivec2(1, 1), ivec2(0), last), 0).rgb);
    float lsw = Luma(texelFetch(_MainTex, clamp(at + ivec2(-1, -1), ivec2(0), last), 0).rgb);
    float lse = Luma(texelFetch(_MainTex, clamp(at + ivec2(1, -1), ivec2(0), last), 0).rgb);
    float lowest = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float highest = max(lm, max(max(lnw, lne), max(lsw, lse)));
    vec3 color = middle;
    if (highest - lowest >= max(c_EdgeLeast, highest * c_EdgeShare)) {
        // Across the edge: brighter above than below is a level edge, to be read along x.
        vec2 along = vec2((lsw + lse) - (lnw + lne), (lnw + lsw) - (lne + lse));
        float reduce = max((lnw + lne + lsw + lse) * 0.25 * c_ReduceShare, c_ReduceLeast);
        along = clamp(along / (min(abs(along.x), abs(along.y)) + reduce), vec2(-c_Span), vec2(c_Span)) * _MainTex_TexelSize.xy;
        vec2 uv = (vec2(at) + 0.5) * _MainTex_TexelSize.xy;
        vec3 near = 0.5 * (texture(_MainTex, uv - along / 6.0).rgb + texture(_MainTex, uv + along / 6.0).rgb);
        vec3 wide = 0.5 * near + 0.25 * (texture(_MainTex, uv - along * 0.5).rgb + texture(_MainTex, uv + along * 0.5).rgb);
        float lw = Luma(wide);
        color = lw < lowest || lw > highest ? near : wide;
    }
    o_Color = vec4(color, 1.0);
}
#endif
)";

// A textured rectangle in screen pixels (debug views).
const char* const c_ScreenTextureSource = R"(
uniform vec4 u_Rect; // x, y, width, height in clip units
#ifdef VERTEX
out vec2 v_UV;
void main() {
    vec2 corner = vec2(float(gl_VertexID == 1 || gl_VertexID == 2 || gl_VertexID == 4), float(gl_VertexID >= 2 && gl_VertexID <= 4));
    v_UV = corner;
    gl_Position = vec4(u_Rect.xy + corner * u_Rect.zw, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_UV;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = vec4(texture(_MainTex, v_UV).rgb, 1.0); }
#endif
)";

const char* const c_ErrorSource = R"(
uniform mat4 u_ObjectToWorld;
uniform mat4 u_ViewProjection;
#ifdef VERTEX
in vec3 a_Position;
void main() { gl_Position = u_ViewProjection * (u_ObjectToWorld * vec4(a_Position, 1.0)); }
#endif
#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
)";

// Build looks uniforms up here by exact name. A name left out is no error: it is planned as a
// texture or a material value instead, so a new GlBuiltin also needs its GLSL name in this table.
const std::map<std::string, GlBuiltin, std::less<>>& Builtins()
{
    static const std::map<std::string, GlBuiltin, std::less<>> builtins = {
        {"u_ObjectToWorld", GlBuiltin::OBJECT_TO_WORLD},
        {"u_ObjectToWorldNormal", GlBuiltin::OBJECT_TO_WORLD_NORMAL},
        {"u_WorldToView", GlBuiltin::WORLD_TO_VIEW},
        {"u_Projection", GlBuiltin::PROJECTION},
        {"u_ViewProjection", GlBuiltin::VIEW_PROJECTION},
        {"u_CameraPosition", GlBuiltin::CAMERA_POSITION},
        {"u_Time", GlBuiltin::TIME},
        {"u_ScreenParams", GlBuiltin::SCREEN_PARAMS},
        {"u_LightDirection", GlBuiltin::LIGHT_DIRECTION},
        {"u_LightColor", GlBuiltin::LIGHT_COLOR},
        {"u_AmbientSky", GlBuiltin::AMBIENT_SKY},
        {"u_AmbientEquator", GlBuiltin::AMBIENT_EQUATOR},
        {"u_AmbientGround", GlBuiltin::AMBIENT_GROUND},
        {"u_ShadowMap", GlBuiltin::SHADOW_MAP},
        {"u_WorldToShadow", GlBuiltin::WORLD_TO_SHADOW},
        {"u_ShadowParams", GlBuiltin::SHADOW_PARAMS},
        {"u_ShadowNormalOffset", GlBuiltin::SHADOW_NORMAL_OFFSET},
        {"u_PointLightCount", GlBuiltin::POINT_LIGHT_COUNT},
        {"u_PointLightPosition", GlBuiltin::POINT_LIGHT_POSITION},
        {"u_PointLightColor", GlBuiltin::POINT_LIGHT_COLOR},
        {"u_FogColor", GlBuiltin::FOG_COLOR},
        {"u_FogParams", GlBuiltin::FOG_PARAMS},
        {"u_ReceiveShadows", GlBuiltin::RECEIVE_SHADOWS},
        {"u_ReflectionCount", GlBuiltin::REFLECTION_COUNT},
        {"u_ReflectionDirection", GlBuiltin::REFLECTION_DIRECTION},
        {"u_ReflectionColor", GlBuiltin::REFLECTION_COLOR},
    };
    return builtins;
}

// The size test is strict, so a name that is nothing but the suffix does not match: a uniform
// called just "_ST" stays a plain value, and cutting the suffix in Build always leaves at least
// one character.
bool EndsWith(const std::string& _Text, const std::string& _End)
{
    return _Text.size() > _End.size() && _Text.compare(_Text.size() - _End.size(), _End.size(), _End) == 0;
}

} // namespace

// Compiles the same text twice, with VERTEX or FRAGMENT defined in front, so lines outside the
// #ifdef blocks reach both stages. _Shader may be null; the plans then get no defaults from
// properties. An exception from Compile passes through to the caller. On return the new program is
// the one in use.
GlPassProgram GlShaderCache::Build(const std::string& _Name, const std::string& _Source, const Shader* _Shader)
{
    GlPassProgram pass;
    pass.program = GlProgram::Compile(_Name, "#define VERTEX 1\n" + _Source, "#define FRAGMENT 1\n" + _Source);
    // glUniform1i in the loop writes to the program in use, so this has to come first.
    pass.program->Use();
    int unit = 0;
    for (const GlProgram::Uniform& uniform : pass.program->GetUniforms()) {
        GlUniformPlan plan;
        plan.location = uniform.location;
        plan.type = uniform.type;
        plan.size = uniform.size;
        plan.name = uniform.name;
        const bool sampler = uniform.type == GL_SAMPLER_2D || uniform.type == GL_SAMPLER_2D_SHADOW;
        // Built-ins are tested before the sampler type, so a sampler named in the table becomes
        // BUILTIN and not TEXTURE. A uniform that matches no branch keeps the plan's initial
        // source, VALUE.
        if (const auto builtin = Builtins().find(uniform.name); builtin != Builtins().end()) {
            plan.source = GlUniformPlan::Source::BUILTIN;
            plan.builtin = builtin->second;
        } else if (sampler) {
            plan.source = GlUniformPlan::Source::TEXTURE;
        } else if (EndsWith(uniform.name, "_ST")) {
            plan.source = GlUniformPlan::Source::SCALE_OFFSET;
            // Leaves the name of the texture itself: _MainTex_ST, 11 characters, becomes _MainTex,
            // 8.
            plan.name.resize(plan.name.size() - 3);
        } else if (EndsWith(uniform.name, "_TexelSize")) {
            plan.source = GlUniformPlan::Source::TEXEL_SIZE;
            // Likewise 18 - 10 = 8 characters: _MainTex_TexelSize becomes _MainTex.
            plan.name.resize(plan.name.size() - 10);
        }
        // Kept apart from the chain above so that built-in samplers get a unit too. Units count up
        // from 0 in the order of GetUniforms. GL keeps the number as part of the program's state,
        // so setting it once is enough; without it all samplers would read unit 0.
        if (sampler) {
            plan.unit = unit++;
            glUniform1i(plan.location, plan.unit);
        }
        if (_Shader) {
            // Searches by the shortened name, so _MainTex_ST finds the property _MainTex. Without
            // a property the plan keeps its zero value.
            if (const ShaderProperty* property = _Shader->FindProperty(plan.name)) {
                plan.defaultValue = property->defaultValue;
                plan.defaultTexture = property->defaultTexture;
            }
        }
        // Has to follow the property lookup, so that a default named by the shader wins. Built-in
        // samplers are left without a default picture.
        if (plan.source == GlUniformPlan::Source::TEXTURE && plan.defaultTexture.empty()) plan.defaultTexture = "white";
        pass.uniforms.push_back(std::move(plan));
    }
    return pass;
}

// Builds the internal programs at once instead of on first use. Only Get catches a compile error,
// so one thrown here leaves the constructor.
GlShaderCache::GlShaderCache(uint32_t _Generation) : m_Slots(_Generation)
{
    m_ShadowCaster = Build("Internal/ShadowCaster", c_ShadowCasterSource, nullptr);
    m_Copy = Build("Internal/Copy", c_CopySource, nullptr);
    m_Smooth = Build("Internal/Smooth", c_SmoothSource, nullptr);
    m_ScreenTexture = Build("Internal/ScreenTexture", c_ScreenTextureSource, nullptr);
    m_Error = Build("Internal/Error", c_ErrorSource, nullptr);
    m_Error.failed = true;
}

GlShaderCache::~GlShaderCache() = default;

// Destroys all programs of that shader, so references that Get returned for its passes end here. A
// zero, stale or foreign handle does nothing.
void GlShaderCache::Release(uint32_t _Handle) { m_Slots.Remove(_Handle); }

// The reference stays good until the shader's handle is released: slots do not move, and a slot's
// pass list is not resized after it is made. The error program lives as long as the cache.
const GlPassProgram& GlShaderCache::Get(const Shader& _Shader, int _Pass)
{
    GpuCopy& copy = GpuCopy::Of(_Shader);
    Compiled* compiled = m_Slots.Find(copy.handle);
    // Also taken when the handle comes from another generation; the new handle then overwrites the
    // old one in the shader's GpuCopy.
    if (!compiled) {
        copy.handle = m_Slots.Add(Compiled{});
        compiled = m_Slots.Find(copy.handle);
        // One empty entry per pass, none compiled yet.
        compiled->passes.resize(_Shader.GetPasses().size());
    }
    // An index out of range gets the error program without a log line. Testing for negative values
    // first keeps the cast to size_t from turning -1 into a huge index.
    if (_Pass < 0 || static_cast<size_t>(_Pass) >= compiled->passes.size()) return m_Error;
    GlPassProgram& pass = compiled->passes[static_cast<size_t>(_Pass)];
    // No program and no failure means not tried yet. Either one ends the attempts, so a broken
    // pass is compiled and logged once and not on each call.
    if (!pass.program && !pass.failed) {
        const ShaderPass& source = _Shader.GetPasses()[static_cast<size_t>(_Pass)];
        try {
            pass = Build(_Shader.GetName() + " pass " + std::to_string(_Pass), source.source, &_Shader);
        } catch (const EngineError& error) {
            Log::Error(source.file + ": " + error.what());
            // Build threw before the assignment, so the entry is still empty and this flag is all
            // that it records.
            pass.failed = true;
        }
    }
    return pass.failed ? m_Error : pass;
}

} // namespace Engine
