// A pass's GL state, and the uniforms of a draw: built-ins from the view and its lights, then
// material values, globals and defaults; textures and the stand-ins for missing ones.

#include "platform/gl/GlFrame.h"
#include "platform/core/World.h"
#include "platform/gl/GlHeaders.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

#include <glm/gtc/type_ptr.hpp>
#include <algorithm>

namespace Engine {

// Sets the GL state and uniforms for one draw. ApplyPassState turns a shader pass into blend,
// depth and cull state. SetUniforms walks the program's uniform plan and sends each entry from its
// source, through SetBuiltin for engine values and BindTexture for textures. The program must
// already be in use, since the glUniform calls write to the current one. Part of the input comes
// from members set around the draw: m_ItemPointLights for the lights, m_BlitSource for the main
// texture and the current target size.
void GlRenderer::ApplyPassState(const ShaderPass* _Pass, bool _Mirrored)
{
    const ShaderPass defaults;
    const ShaderPass& pass = _Pass ? *_Pass : defaults;
    switch (pass.blend) {
    case BlendMode::OFF: glDisable(GL_BLEND); break;
    case BlendMode::ALPHA:
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5
        // = 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::PREMULTIPLIED:
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::ADDITIVE:
        glEnable(GL_BLEND);
        // The light added is scaled by the source's alpha, while the target's alpha stays as it
        // is.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case BlendMode::SOFT_ADDITIVE:
        glEnable(GL_BLEND);
        // Adds less the brighter the target is: 0.5 onto 0.8 gives 0.5 * 0.2 + 0.8 = 0.9, so
        // values within 0..1 do not pass 1.
        glBlendFuncSeparate(GL_ONE_MINUS_DST_COLOR, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case BlendMode::MULTIPLY:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
        break;
    }
    glBlendEquation(GL_FUNC_ADD);
    glDepthMask(pass.zWrite ? GL_TRUE : GL_FALSE);
    // GL writes no depth while the depth test is off. A pass that ignores depth but writes it
    // therefore needs the test enabled with GL_ALWAYS.
    if (pass.zTest == DepthTest::ALWAYS && !pass.zWrite) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        switch (pass.zTest) {
        case DepthTest::LEQUAL: glDepthFunc(GL_LEQUAL); break;
        case DepthTest::LESS: glDepthFunc(GL_LESS); break;
        case DepthTest::EQUAL: glDepthFunc(GL_EQUAL); break;
        case DepthTest::GEQUAL: glDepthFunc(GL_GEQUAL); break;
        case DepthTest::GREATER: glDepthFunc(GL_GREATER); break;
        case DepthTest::ALWAYS: glDepthFunc(GL_ALWAYS); break;
        }
    }
    switch (pass.cull) {
    case CullMode::OFF: glDisable(GL_CULL_FACE); break;
    case CullMode::BACK:
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        break;
    case CullMode::FRONT:
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        break;
    }
    // Front faces turn clockwise on screen (left-handed world, see docs/ENGINE.md); a mirrored
    // object turns them the other way.
    glFrontFace(_Mirrored ? GL_CCW : GL_CW);
}


// Values are kept as four floats and cut down to the uniform's type. Integers and booleans drop
// the fraction, so 2.9 becomes 2 and 0.5 becomes false. Types not listed are left unset.
static void SetValue(const GlUniformPlan& _Uniform, const Vector4& _Value)
{
    switch (_Uniform.type) {
    case GL_FLOAT: glUniform1f(_Uniform.location, _Value.x); break;
    case GL_FLOAT_VEC2: glUniform2f(_Uniform.location, _Value.x, _Value.y); break;
    case GL_FLOAT_VEC3: glUniform3f(_Uniform.location, _Value.x, _Value.y, _Value.z); break;
    case GL_FLOAT_VEC4: glUniform4fv(_Uniform.location, 1, glm::value_ptr(_Value)); break;
    case GL_INT:
    case GL_BOOL: glUniform1i(_Uniform.location, static_cast<int>(_Value.x)); break;
    default: break;
    }
}

void GlRenderer::BindTexture(int _Unit, const MaterialTexture& _Texture, const std::string& _Default)
{
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(_Unit));
    if (_Texture.picture) {
        glBindTexture(GL_TEXTURE_2D, m_Textures.Get(*_Texture.picture));
    } else if (_Texture.target) {
        const GlTargets::Target& target = m_Targets.Get(*_Texture.target);
        glBindTexture(GL_TEXTURE_2D, target.color);
        // Filter and wrap belong to the texture object, so they are written at each bind and a
        // changed setting shows at the next draw.
        const GLint filter = _Texture.target->GetFilter() == FilterMode::BILINEAR ? GL_LINEAR : GL_NEAREST;
        const GLint wrap = _Texture.target->GetWrap() == WrapMode::REPEAT ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    } else {
        glBindTexture(GL_TEXTURE_2D, DefaultTexture(_Default));
    }
}

// A null _View is allowed: matrices become identity, the eye the origin, the lights a default set,
// and shadows are off.
void GlRenderer::SetBuiltin(const GlUniformPlan& _Uniform, const View* _View, const Matrix4x4& _ObjectToWorld, bool _ReceiveShadows)
{
    static const Lights c_NoLights;
    const Lights& lights = _View ? _View->lights : c_NoLights;
    const Matrix4x4 identity(1.0f);
    switch (_Uniform.builtin) {
    case GlBuiltin::NONE: break;
    case GlBuiltin::OBJECT_TO_WORLD: glUniformMatrix4fv(_Uniform.location, 1, GL_FALSE, glm::value_ptr(_ObjectToWorld)); break;
    case GlBuiltin::OBJECT_TO_WORLD_NORMAL: {
        // The inverse transpose keeps normals perpendicular under uneven scale. Stretching x by 2
        // takes the surface direction (1, -1, 0) to (2, -1, 0) and the normal (1, 1, 0) to (0.5,
        // 1, 0), whose dot product is still 0. The length changes.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(_ObjectToWorld)));
        glUniformMatrix3fv(_Uniform.location, 1, GL_FALSE, glm::value_ptr(normal));
        break;
    }
    case GlBuiltin::WORLD_TO_VIEW: glUniformMatrix4fv(_Uniform.location, 1, GL_FALSE, glm::value_ptr(_View ? _View->view : identity)); break;
    case GlBuiltin::PROJECTION: glUniformMatrix4fv(_Uniform.location, 1, GL_FALSE, glm::value_ptr(_View ? _View->projection : identity)); break;
    case GlBuiltin::VIEW_PROJECTION: glUniformMatrix4fv(_Uniform.location, 1, GL_FALSE, glm::value_ptr(_View ? _View->viewProjection : identity)); break;
    case GlBuiltin::CAMERA_POSITION: {
        const Vector3 eye = _View ? _View->position : VectorZero;
        glUniform3f(_Uniform.location, eye.x, eye.y, eye.z);
        break;
    }
    case GlBuiltin::TIME: {
        const float time = static_cast<float>(m_World.GetTimeExact());
        // At 40 seconds this is 2, 40, 80, 120.
        glUniform4f(_Uniform.location, time / 20.0f, time, time * 2.0f, time * 3.0f);
        break;
    }
    case GlBuiltin::SCREEN_PARAMS:
        // The lower bound of 1 avoids dividing by zero while no target size is set.
        glUniform4f(_Uniform.location, static_cast<float>(m_TargetWidth), static_cast<float>(m_TargetHeight), 1.0f / static_cast<float>(std::max(1, m_TargetWidth)),
                    1.0f / static_cast<float>(std::max(1, m_TargetHeight)));
        break;
    case GlBuiltin::LIGHT_DIRECTION: glUniform3fv(_Uniform.location, 1, glm::value_ptr(lights.direction)); break;
    case GlBuiltin::LIGHT_COLOR: glUniform3fv(_Uniform.location, 1, glm::value_ptr(lights.color)); break;
    case GlBuiltin::AMBIENT_SKY: glUniform3fv(_Uniform.location, 1, glm::value_ptr(lights.ambientSky)); break;
    case GlBuiltin::AMBIENT_EQUATOR: glUniform3fv(_Uniform.location, 1, glm::value_ptr(lights.ambientEquator)); break;
    case GlBuiltin::AMBIENT_GROUND: glUniform3fv(_Uniform.location, 1, glm::value_ptr(lights.ambientGround)); break;
    case GlBuiltin::SHADOW_MAP:
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(_Uniform.unit));
        glBindTexture(GL_TEXTURE_2D, _View && _View->shadows ? m_ShadowTexture : m_NoShadowTexture);
        break;
    case GlBuiltin::WORLD_TO_SHADOW: glUniformMatrix4fv(_Uniform.location, 1, GL_FALSE, glm::value_ptr(_View ? _View->worldToShadow : identity)); break;
    case GlBuiltin::SHADOW_PARAMS: {
        const Vector4 params = _View && _View->shadows ? _View->shadowParams : Vector4(0.0f);
        glUniform4fv(_Uniform.location, 1, glm::value_ptr(params));
        break;
    }
    case GlBuiltin::SHADOW_NORMAL_OFFSET: glUniform1f(_Uniform.location, _View ? _View->shadowNormalOffset : 0.0f); break;
    case GlBuiltin::POINT_LIGHT_COUNT:
    case GlBuiltin::POINT_LIGHT_POSITION:
    case GlBuiltin::POINT_LIGHT_COLOR: {
        // Only the lights that reach the item, first: the others would add nothing.
        Vector4 position[c_MaxPointLights], color[c_MaxPointLights];
        int count = 0;
        for (int light = 0; light < lights.pointCount; ++light) {
            // Packs the chosen lights to the front: with three lights and mask 101 in binary,
            // lights 0 and 2 land in slots 0 and 1 and the count is 2. The count, position and
            // colour uniforms each repeat this selection from the same mask, so their indices
            // agree.
            if (!(m_ItemPointLights & (1u << light))) continue;
            position[count] = lights.pointPosition[light];
            color[count++] = lights.pointColor[light];
        }
        // With no lights the arrays keep their old contents, so a shader must not read beyond the
        // count.
        if (_Uniform.builtin == GlBuiltin::POINT_LIGHT_COUNT) glUniform1i(_Uniform.location, count);
        else if (count > 0) glUniform4fv(_Uniform.location, std::min(_Uniform.size, count), glm::value_ptr(_Uniform.builtin == GlBuiltin::POINT_LIGHT_POSITION ? position[0] : color[0]));
        break;
    }
    case GlBuiltin::FOG_COLOR: glUniform4fv(_Uniform.location, 1, glm::value_ptr(lights.fogColor)); break;
    case GlBuiltin::FOG_PARAMS: glUniform4fv(_Uniform.location, 1, glm::value_ptr(lights.fogParams)); break;
    case GlBuiltin::RECEIVE_SHADOWS: glUniform1f(_Uniform.location, _ReceiveShadows ? 1.0f : 0.0f); break;
    case GlBuiltin::REFLECTION_COUNT: glUniform1i(_Uniform.location, lights.reflectionCount); break;
    case GlBuiltin::REFLECTION_DIRECTION:
    case GlBuiltin::REFLECTION_COLOR:
        // As with the point lights, an empty list leaves the arrays untouched and only the count
        // tells the shader so.
        if (lights.reflectionCount > 0)
            glUniform4fv(_Uniform.location, std::min(_Uniform.size, lights.reflectionCount),
                         glm::value_ptr(_Uniform.builtin == GlBuiltin::REFLECTION_DIRECTION ? lights.reflectionDirection[0] : lights.reflectionColor[0]));
        break;
    }
}

// Values are looked up in the material, then in the globals, then in the shader's defaults.
// _Material and _View may both be null. While m_BlitSource is set, it takes the place of _MainTex,
// both for the texture and for its texel size.
void GlRenderer::SetUniforms(const GlPassProgram& _Program, const Material* _Material, const View* _View, const Matrix4x4& _ObjectToWorld,
                             bool _ReceiveShadows)
{
    auto findTexture = [&](const std::string& _Name) -> MaterialTexture {
        if (_Material) {
            const auto& textures = _Material->GetTextureValues();
            // A slot the material has but left empty does not hide a global texture of the same
            // name.
            if (const auto found = textures.find(_Name); found != textures.end() && found->second) return found->second;
        }
        return ShaderGlobals::GetTexture(_Name);
    };
    for (const GlUniformPlan& uniform : _Program.uniforms) {
        switch (uniform.source) {
        case GlUniformPlan::Source::BUILTIN:
            SetBuiltin(uniform, _View, _ObjectToWorld, _ReceiveShadows);
            break;
        case GlUniformPlan::Source::VALUE: {
            const Vector4* value = nullptr;
            if (_Material) {
                const auto& values = _Material->GetVectorValues();
                // A value found in the material wins even if it is zero; only a missing entry goes
                // on to the globals.
                if (const auto found = values.find(uniform.name); found != values.end()) value = &found->second;
            }
            if (!value) value = ShaderGlobals::FindVector(uniform.name);
            SetValue(uniform, value ? *value : uniform.defaultValue);
            break;
        }
        // Scale 1 and offset 0 leave texture coordinates unchanged.
        case GlUniformPlan::Source::SCALE_OFFSET: SetValue(uniform, _Material ? _Material->GetTextureScaleOffset(uniform.name) : Vector4(1.0f, 1.0f, 0.0f, 0.0f)); break;
        case GlUniformPlan::Source::TEXEL_SIZE: {
            const MaterialTexture texture = uniform.name == "_MainTex" && m_BlitSource ? MaterialTexture() : findTexture(uniform.name);
            float width = static_cast<float>(texture.GetWidth()), height = static_cast<float>(texture.GetHeight());
            if (uniform.name == "_MainTex" && m_BlitSource) {
                width = static_cast<float>(m_BlitSource->GetWidth());
                height = static_cast<float>(m_BlitSource->GetHeight());
            }
            if (width <= 0.0f) width = height = 1.0f;
            SetValue(uniform, Vector4(1.0f / width, 1.0f / height, width, height));
            break;
        }
        case GlUniformPlan::Source::TEXTURE:
            if (uniform.name == "_MainTex" && m_BlitSource) {
                // The pointer is wrapped without ownership: a shared_ptr built on an empty one
                // frees nothing when it goes. The source only has to outlive this call. The
                // const_cast is there because the wrapper takes a non-const target.
                BindTexture(uniform.unit, MaterialTexture(std::shared_ptr<RenderTexture>(std::shared_ptr<RenderTexture>{}, const_cast<RenderTexture*>(m_BlitSource))), "black");
            } else if (const View* depthOf = _View ? _View : m_CurrentView; uniform.name == "_CameraDepthTexture" && depthOf && depthOf->depthTextureReady) {
                // Reached only once the view's depth texture is ready; before that the name is
                // looked up like any other texture. Draws without a view of their own use
                // m_CurrentView.
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.unit));
                glBindTexture(GL_TEXTURE_2D, m_Targets.GetDepthTexture());
            } else {
                BindTexture(uniform.unit, findTexture(uniform.name), uniform.defaultTexture);
            }
            break;
        }
    }
    // PrepareShadowTarget binds its texture without choosing a unit, so unit 0 is made active
    // again and the last unit used here keeps its texture.
    glActiveTexture(GL_TEXTURE0);
}


// One-pixel textures, made at first use and then kept by name. An unknown name gives white, stored
// under that name. Creating one also binds it to the active unit, which is why BindTexture selects
// the unit beforehand.
uint32_t GlRenderer::DefaultTexture(const std::string& _Name)
{
    if (const auto found = m_DefaultTextures.find(_Name); found != m_DefaultTextures.end()) return found->second;
    uint8_t pixel[4] = {255, 255, 255, 255};
    // Black and gray stay opaque, with alpha 255; only "clear" sets alpha to 0.
    if (_Name == "black") pixel[0] = pixel[1] = pixel[2] = 0;
    else if (_Name == "gray") pixel[0] = pixel[1] = pixel[2] = 128;
    else if (_Name == "clear") pixel[0] = pixel[1] = pixel[2] = pixel[3] = 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_DefaultTextures[_Name] = texture;
    return texture;
}

} // namespace Engine
