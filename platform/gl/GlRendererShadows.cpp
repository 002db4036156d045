// The lights a camera uses, and the shadow map of its directional light.

#include "platform/gl/GlFrame.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/gl/GlHeaders.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderItems.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <algorithm>
#include <cmath>

namespace Engine {

// Shadow casters this far behind the visible part (towards the light) still cast into it.
static constexpr float c_ShadowCasterReach = 50.0f;

// Designers pick colours as they see them; light adds up in linear terms.
static Vector3 ToLinear(const Color& _Color) { return glm::pow(glm::max(Vector3(_Color), Vector3(0.0f)), Vector3(2.2f)); }

// Picks one directional light and the point lights nearest the camera, and converts their colours,
// the ambient, the fog and the reflections to linear terms. Pass a fresh _Out: hasDirectional and
// shadowLight are set here when they apply but never reset.
void GlRenderer::GatherLights(const Camera& _Camera, Lights& _Out) const
{
    const Light* directional = nullptr;
    std::vector<const Light*> points;
    for (const Light* light : m_World.FindAll<Light>(false)) {
        if (!light->IsActiveAndEnabled() || light->m_Intensity <= 0.0f) continue;
        if (light->m_Type == LightType::POINT) {
            points.push_back(light);
        } else if (!directional || (directional->m_Shadows == LightShadows::NONE && light->m_Shadows != LightShadows::NONE)) {
            // The first light found wins, unless it casts no shadows and a later one does. With A
            // casting none, B hard and C soft, B replaces A and C changes nothing.
            directional = light;
        }
    }
    if (directional) {
        _Out.hasDirectional = true;
        // Negated, so it points from the scene towards the light.
        _Out.direction = -Normalize(directional->GetDirection());
        _Out.color = ToLinear(directional->m_Color) * directional->m_Intensity;
        // At zero strength the map would darken nothing, so shadowLight stays as it was and no
        // light is named for it.
        if (directional->m_Shadows != LightShadows::NONE && directional->m_ShadowStrength > 0.0f) _Out.shadowLight = directional;
    }
    const Vector3 eye = _Camera.GetTransform()->GetPosition();
    // Nearest first, so the cut to c_MaxPointLights below drops the farthest. Lights at equal
    // distance keep the order they were found in.
    std::stable_sort(points.begin(), points.end(), [&](const Light* a, const Light* b) {
        return SqrMagnitude(a->GetTransform()->GetPosition() - eye) < SqrMagnitude(b->GetTransform()->GetPosition() - eye);
    });
    _Out.pointCount = std::min(static_cast<int>(points.size()), c_MaxPointLights);
    for (int i = 0; i < _Out.pointCount; ++i) {
        // The floor keeps 1 / range^2 finite for a range of zero or less. A range of 5 gives w =
        // 0.04, which CollectItems multiplies by squared distances.
        const float range = std::max(points[static_cast<size_t>(i)]->m_Range, 1e-3f);
        _Out.pointPosition[i] = Vector4(points[static_cast<size_t>(i)]->GetTransform()->GetPosition(), 1.0f / (range * range));
        _Out.pointColor[i] = Vector4(ToLinear(points[static_cast<size_t>(i)]->m_Color) * points[static_cast<size_t>(i)]->m_Intensity, 0.0f);
    }
    // Declared at this level because settings may point to it until the end of the method.
    RenderSettings defaults;
    const RenderSettings* settings = RenderSettings::Find();
    if (!settings) settings = &defaults;
    _Out.ambientSky = ToLinear(settings->m_AmbientSkyColor) * settings->m_AmbientIntensity;
    _Out.ambientEquator = ToLinear(settings->m_AmbientEquatorColor) * settings->m_AmbientIntensity;
    _Out.ambientGround = ToLinear(settings->m_AmbientGroundColor) * settings->m_AmbientIntensity;
    _Out.fogColor = Vector4(ToLinear(settings->m_FogColor), 1.0f);
    // The end is pushed past the start when a scene has them equal or reversed, so the fog span
    // does not collapse to zero. The third component switches fog on or off.
    _Out.fogParams = Vector4(settings->m_FogStart, std::max(settings->m_FogEnd, settings->m_FogStart + 1e-3f), settings->m_Fog ? 1.0f : 0.0f, 0.0f);
    _Out.reflectionCount = static_cast<int>(std::min(settings->m_Reflections.size(), RenderSettings::c_MaxReflections));
    for (int i = 0; i < _Out.reflectionCount; ++i) {
        const Reflection& reflection = settings->m_Reflections[static_cast<size_t>(i)];
        // A patch whose edge is m_Size (the sine of the half-width) away from its centre: the
        // cosine there, cos = sqrt(1 - size^2), is where the falloff reaches a tenth.
        const float size = Mathf::Clamp(reflection.m_Size, 0.01f, 1.0f);
        const float edgeCosine = std::sqrt(std::max(1.0f - size * size, 0.0f));
        // The exponent for which edgeCosine^sharpness = 0.1. A size of 0.6 gives a cosine of 0.8
        // and a sharpness of about 10.3. At size 1 the cosine is 0, its logarithm minus infinity,
        // and the sharpness 0. The cap of 0.9999 holds the sharpness to about 23,000 for the
        // smallest patches.
        const float sharpness = std::log(0.1f) / std::log(std::min(edgeCosine, 0.9999f));
        _Out.reflectionDirection[i] = Vector4(Normalize(reflection.m_Direction), sharpness);
        _Out.reflectionColor[i] = Vector4(ToLinear(reflection.m_Color), 0.0f);
    }
}


// Draws the casters' depth as the light sees it, then stores in the view what SetBuiltin later
// sends to the shaders. lights.shadowLight must be set. The shadow framebuffer, its viewport and
// m_TargetWidth and m_TargetHeight stay in place afterwards, so the caller has to set its own
// target before drawing on.
void GlRenderer::RenderShadowMap(View& _View)
{
    const Light& light = *_View.lights.shadowLight;
    const int resolution = std::clamp(light.m_ShadowResolution, 256, 4096);
    PrepareShadowTarget(resolution);
    const ShadowFit fit = FitShadowMap(*_View.camera, light, resolution);

    glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFramebuffer);
    glViewport(0, 0, resolution, resolution);
    m_TargetWidth = m_TargetHeight = resolution;
    BeginPass("shadow map");
    // glClear obeys the depth mask. If the last pass had turned depth writes off, the old map
    // would survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Only depth is wanted. The mask has to be restored below, because ApplyPassState does not
    // touch it.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawShadowCasters(_View, light.m_CullingMask, fit.viewProjection);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // Takes clip coordinates from -1..1 to the 0..1 of texture coordinates and stored depth: -0.5
    // becomes 0.25.
    const Matrix4x4 toTexture = glm::translate(Matrix4x4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4x4(1.0f), Vector3(0.5f));
    _View.shadows = true;
    _View.worldToShadow = toTexture * fit.viewProjection;
    const float softness = light.m_Shadows == LightShadows::SOFT ? std::max(0.0f, light.m_ShadowSoftness) : 0.0f;
    // Strength, the size of a texel in texture coordinates, softness, and the bias. The bias is
    // given in texels and converted to the map's 0..1 depth, which is linear in an orthographic
    // view: a texel of 0.0195 and a depth range of 90 turn a bias of 1 into about 0.00022.
    _View.shadowParams = Vector4(Mathf::Clamp01(light.m_ShadowStrength), 1.0f / static_cast<float>(resolution), softness, light.m_ShadowBias * fit.texel / fit.depthRange);
    // Also given in texels, but kept as a world-space length, so it grows with the area one texel
    // covers.
    _View.shadowNormalOffset = light.m_ShadowNormalBias * fit.texel;
}

void GlRenderer::PrepareShadowTarget(int _Resolution)
{
    // The storage is rebuilt only when the resolution changes; otherwise the same texture is used
    // again and RenderShadowMap clears it.
    if (_Resolution == m_ShadowResolution) return;
    if (!m_ShadowTexture) {
        glGenTextures(1, &m_ShadowTexture);
        glGenFramebuffers(1, &m_ShadowFramebuffer);
    }
    m_ShadowResolution = _Resolution;
    glBindTexture(GL_TEXTURE_2D, m_ShadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _Resolution, _Resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a shadow sampler return the result of comparing depths instead of the depth itself: a
    // reference no farther than the stored depth passes.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_ShadowTexture, 0);
}

GlRenderer::ShadowFit GlRenderer::FitShadowMap(const Camera& _Camera, const Light& _Light, int _Resolution)
{
    // A sphere around the visible part of the view, up to the shadow distance: its size does
    // not change as the camera turns, so shadow edges stay put instead of crawling.
    const float nearDistance = std::max(_Camera.m_NearClipPlane, 0.0f);
    // Stays beyond the near plane even if the shadow distance is shorter than it, so the eight
    // corners do not collapse into one plane.
    const float farDistance = std::max(nearDistance + 0.01f, std::min(_Camera.m_FarClipPlane, _Light.m_ShadowDistance));
    Vector3 corners[8];
    int index = 0;
    for (float depth : {nearDistance, farDistance}) {
        for (float y : {0.0f, 1.0f}) {
            for (float x : {0.0f, 1.0f}) corners[index++] = _Camera.ViewportToWorldPoint({x, y, depth});
        }
    }
    Vector3 centre(0.0f);
    // The mean of the corners, not the centre of the smallest enclosing sphere; the radius below
    // then reaches the farthest corner.
    for (const Vector3& corner : corners) centre += corner / 8.0f;
    float radius = 0.0f;
    for (const Vector3& corner : corners) radius = std::max(radius, Distance(corner, centre));
    radius = std::max(radius, 0.01f);

    const Vector3 direction = Normalize(_Light.GetDirection());
    // An up vector parallel to the direction gives no usable rotation, so lights within about 8
    // degrees of vertical use the forward axis instead.
    const Quaternion rotation = LookRotation(direction, std::abs(direction.y) > 0.99f ? VectorForward : VectorUp);
    ShadowFit fit;
    // The world size of one shadow texel: a radius of 20 at 2048 gives 40 / 2048, about 0.0195.
    fit.texel = 2.0f * radius / static_cast<float>(_Resolution);
    // Snap the centre to whole texels across the light's view.
    const Vector3 right = rotation * VectorRight, up = rotation * VectorUp;
    // With a texel of 0.5 and the centre at 3.7 along right, floor(7.4) * 0.5 = 3.5, so it moves
    // by -0.2. The map then moves in whole texels as the camera travels, and edges do not shimmer.
    // The step along up is perpendicular and leaves this one intact.
    centre += right * (std::floor(Dot(centre, right) / fit.texel) * fit.texel - Dot(centre, right));
    centre += up * (std::floor(Dot(centre, up) / fit.texel) * fit.texel - Dot(centre, up));
    const float reach = radius + c_ShadowCasterReach;
    // The eye backs off past the sphere, so casters between it and the visible part are not
    // clipped. For a radius of 20 it sits 70 from the centre and the far side of the sphere is at
    // 90, which is depthRange.
    const Vector3 eye = centre - direction * reach;
    // The rotation looks along +z while glm::ortho as used here expects the view to look along -z,
    // hence the flip.
    const Matrix4x4 lightView = glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(TRS(eye, rotation, VectorOne));
    fit.depthRange = reach + radius;
    fit.viewProjection = glm::ortho(-radius, radius, -radius, radius, 0.0f, fit.depthRange) * lightView;
    return fit;
}

// Draws every caster with one shared program, so only the object matrix and the culling change
// from draw to draw. Visibility is tested against the light's volume and mask, not the camera's,
// because an object off screen can still cast into view.
void GlRenderer::DrawShadowCasters(const View& _View, uint32_t _CasterMask, const Matrix4x4& _LightViewProjection)
{
    const GlPassProgram& program = m_Shaders.GetShadowCaster();
    program.program->Use();
    program.program->SetMatrix4("u_ViewProjection", glm::value_ptr(_LightViewProjection));
    Vector4 planes[6];
    GlFrame::ExtractPlanes(_LightViewProjection, planes);
    // The borrowed list has to be given back at the end, so do not return early from the loops
    // between, and do not use items after that.
    RenderItems& items = TakeItemList();
    items.Begin(_View.info, RenderItems::Purpose::SHADOW_MAP);
    for (Renderer* renderer : m_World.FindAll<Renderer>(false)) {
        if (!renderer->m_CastShadows || !renderer->IsActiveAndEnabled() || !LayerMask::Contains(_CasterMask, renderer->GetGameObject()->GetLayer())) continue;
        if (!GlFrame::Visible(planes, renderer->GetBounds())) continue;
        items.Collect(*renderer);
    }
    for (const RenderItem& item : items.GetItems()) {
        // Items without a mesh, such as camera-facing geometry, cast no shadow here.
        if (!item.mesh || !item.material || !item.material->GetShader() || !item.material->GetShader()->CastsShadows()) continue;
        const GlMeshCache::Uploaded* uploaded = m_Meshes.Get(*item.mesh);
        if (!uploaded) continue;
        program.program->SetMatrix4("u_ObjectToWorld", glm::value_ptr(item.objectToWorld));
        // The faces the material draws: the light sees the front of a closed object first, so
        // its back faces (half of it) change nothing in the map; two-sided materials cast from
        // both sides.
        const CullMode cull = item.material->GetShader()->GetPasses().front().cull;
        const bool mirrored = glm::determinant(item.objectToWorld) < 0.0f;
        if (cull == CullMode::OFF) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(cull == CullMode::BACK ? GL_BACK : GL_FRONT);
            // Mirrored objects have reversed winding, handled the same way as in ApplyPassState.
            glFrontFace(mirrored ? GL_CCW : GL_CW);
        }
        CountMeshPixels(item.mesh, item.subMesh, nullptr, item.objectToWorld, mirrored, _LightViewProjection, cull);
        CountDrawCall(m_Meshes.DrawSubMesh(*uploaded, item.subMesh));
    }
    GiveBackItemList();
}

} // namespace Engine
