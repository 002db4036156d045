#include "platform/gl/GlRenderer.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/gl/GlHeaders.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/DynamicMesh.h"
#include "platform/render/GpuResources.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderItems.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/services/Log.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace Engine {

static constexpr int c_MaxPointLights = 4;
static constexpr int c_MsaaSamples = 4;
// Shadow casters this far behind the visible part (towards the light) still cast into it.
static constexpr float c_ShadowCasterReach = 50.0f;

static GlRenderer* s_Current = nullptr;

static std::vector<std::function<void(GlRenderer&)>>& CreationHooks()
{
    static std::vector<std::function<void(GlRenderer&)>> hooks;
    return hooks;
}

// Designers pick colours as they see them; light adds up in linear terms.
static Vector3 ToLinear(const Color& _Color) { return glm::pow(glm::max(Vector3(_Color), Vector3(0.0f)), Vector3(2.2f)); }

static void WarnOnce(const std::string& _Message)
{
    static std::set<std::string> s_Said;
    if (s_Said.insert(_Message).second) Log::Warning(_Message);
}

struct GlRenderer::Lights {
    bool hasDirectional = false;
    Vector3 direction{0.0f, 1.0f, 0.0f}; // towards the light
    Vector3 color{0.0f};
    const Light* shadowLight = nullptr;
    Vector3 ambientSky{0.0f}, ambientEquator{0.0f}, ambientGround{0.0f};
    int pointCount = 0;
    Vector4 pointPosition[c_MaxPointLights]{};
    Vector4 pointColor[c_MaxPointLights]{};
    Vector4 fogColor{0.0f};
    Vector4 fogParams{0.0f};
};

struct GlRenderer::DrawItem {
    const Renderer* renderer = nullptr;
    const Material* material = nullptr;
    const GlMeshCache::Uploaded* mesh = nullptr;
    const DynamicMesh* geometry = nullptr;
    int subMesh = 0;
    int queue = RenderQueue::GEOMETRY;
    int order = 0;
    float distance = 0.0f;
    Matrix4x4 objectToWorld{1.0f};
    bool receiveShadows = true;
    bool mirrored = false;
};

struct GlRenderer::View {
    Camera* camera = nullptr;
    const Shader* replacement = nullptr;
    int width = 1;
    int height = 1;
    Matrix4x4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    Vector3 position{0.0f};
    ViewInfo info;
    Vector4 planes[6];
    // Where the geometry goes (nullptr: the frame), and the camera's final picture.
    const RenderTexture* cameraTarget = nullptr;
    const RenderTexture* finalTarget = nullptr;
    Lights lights;
    bool shadows = false;
    Matrix4x4 worldToShadow{1.0f};
    Vector4 shadowParams{0.0f};
    float shadowNormalOffset = 0.0f;
    bool depthTextureReady = false;
    RenderItems* items = nullptr; // what the renderers handed over; the draw items point into it
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::map<std::string, std::shared_ptr<RenderTexture>> temporaries;
    std::vector<std::shared_ptr<RenderTexture>> ownTemporaries;
};

GlRenderer::GlRenderer(Runtime& _Runtime)
    : m_Runtime(_Runtime), m_Generation(NextGlGeneration()), m_Textures(m_Generation), m_Meshes(m_Generation), m_Targets(m_Generation),
      m_Shaders(m_Generation)
{
    if (s_Current) throw EngineError("a second GL renderer was made while one is running");
    s_Current = this;
    GpuResources::SetBackendAlive(true);
    ShaderGlobals::Clear();
    RenderDevice::SetCurrent(this);
    glGenVertexArrays(1, &m_EmptyVertexArray);

    // Read when no shadow map is drawn: everything lit.
    glGenTextures(1, &m_NoShadowTexture);
    glBindTexture(GL_TEXTURE_2D, m_NoShadowTexture);
    const float one = 1.0f;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, 1, 1, 0, GL_DEPTH_COMPONENT, GL_FLOAT, &one);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    for (const auto& hook : CreationHooks()) hook(*this);
}

GlRenderer::~GlRenderer()
{
    glDeleteVertexArrays(1, &m_EmptyVertexArray);
    glDeleteTextures(1, &m_NoShadowTexture);
    glDeleteTextures(1, &m_ShadowTexture);
    glDeleteFramebuffers(1, &m_ShadowFramebuffer);
    for (auto& [name, texture] : m_DefaultTextures) glDeleteTextures(1, &texture);
    if (RenderDevice::Current() == this) RenderDevice::SetCurrent(nullptr);
    GpuResources::SetBackendAlive(false);
    s_Current = nullptr;
}

GlRenderer* GlRenderer::Current() { return s_Current; }

void GlRenderer::AddCreationHook(std::function<void(GlRenderer&)> _Hook) { CreationHooks().push_back(std::move(_Hook)); }

void GlRenderer::AddOverlay(Overlay _Overlay) { m_Overlays.push_back(std::move(_Overlay)); }

void GlRenderer::CountDrawCall(int64_t _Triangles)
{
    ++m_Stats.drawCalls;
    m_Stats.triangles += _Triangles;
}

void GlRenderer::CollectReleased()
{
    for (const GpuResources::Released& released : GpuResources::TakeReleased()) {
        switch (released.kind) {
        case GpuResources::Kind::TEXTURE: m_Textures.Release(released.handle); break;
        case GpuResources::Kind::MESH: m_Meshes.Release(released.handle); break;
        case GpuResources::Kind::RENDER_TARGET: m_Targets.Release(released.handle); break;
        case GpuResources::Kind::SHADER: m_Shaders.Release(released.handle); break;
        }
    }
}

RenderItems& GlRenderer::TakeItemList()
{
    if (m_ItemListsUsed == m_ItemLists.size()) m_ItemLists.push_back(std::make_unique<RenderItems>());
    return *m_ItemLists[m_ItemListsUsed++];
}

void GlRenderer::GiveBackItemList() { --m_ItemListsUsed; }

uint32_t GlRenderer::DefaultTexture(const std::string& _Name)
{
    if (const auto found = m_DefaultTextures.find(_Name); found != m_DefaultTextures.end()) return found->second;
    uint8_t pixel[4] = {255, 255, 255, 255};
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

// ---- frame ---------------------------------------------------------------------------------

void GlRenderer::RenderFrame(int _Width, int _Height)
{
    m_Stats = {};
    m_ItemListsUsed = 0;
    CollectReleased();
    RenderTexture::CollectTemporaries();
    m_ScreenWidth = std::max(1, _Width);
    m_ScreenHeight = std::max(1, _Height);

    const std::vector<Camera*> cameras = Camera::GetAllCameras();
    const Camera* firstOnScreen = nullptr;
    for (const Camera* camera : cameras) {
        if (!camera->GetTargetTexture()) {
            firstOnScreen = camera;
            break;
        }
    }
    const GlTargets::Frame& frame = m_Targets.PrepareFrame(m_ScreenWidth, m_ScreenHeight, firstOnScreen && firstOnScreen->m_AllowMsaa ? c_MsaaSamples : 0);
    BindTarget(nullptr);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    for (Camera* camera : cameras) DrawCamera(*camera, nullptr);

    // Onto the screen by drawing, not by a framebuffer copy: the screen may be multisampled or
    // of another format, which copies do not allow. A multisampled frame resolves first.
    if (!m_Resolved || m_Resolved->GetWidth() != frame.width || m_Resolved->GetHeight() != frame.height) {
        m_Resolved = std::make_shared<RenderTexture>(frame.width, frame.height, 0);
        m_Resolved->SetName("Finished frame");
    }
    const uint32_t resolved = m_Targets.Get(*m_Resolved).framebuffer;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
    glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, frame.width, frame.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_ScreenWidth, m_ScreenHeight);
    m_TargetWidth = m_ScreenWidth;
    m_TargetHeight = m_ScreenHeight;
    m_Resolved->SetFilter(FilterMode::POINT);
    DrawFullScreen(m_Shaders.GetCopy(), nullptr, m_Resolved.get(), nullptr);

    for (const Overlay& overlay : m_Overlays) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, m_ScreenWidth, m_ScreenHeight);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDepthMask(GL_FALSE);
        overlay(m_ScreenWidth, m_ScreenHeight);
    }

    if (!m_ScreenTextures.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, m_ScreenWidth, m_ScreenHeight);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        const GlPassProgram& program = m_Shaders.GetScreenTexture();
        program.program->Use();
        for (const ScreenTexture& shown : m_ScreenTextures) {
            const Vector4 rect(shown.rect.x / static_cast<float>(m_ScreenWidth) * 2.0f - 1.0f, shown.rect.y / static_cast<float>(m_ScreenHeight) * 2.0f - 1.0f,
                               shown.rect.z / static_cast<float>(m_ScreenWidth) * 2.0f, shown.rect.w / static_cast<float>(m_ScreenHeight) * 2.0f);
            program.program->SetVector4("u_Rect", glm::value_ptr(rect));
            BindTexture(0, MaterialTexture(shown.texture), "black");
            program.program->SetInt("_MainTex", 0);
            glBindVertexArray(m_EmptyVertexArray);
            glDrawArrays(GL_TRIANGLES, 0, 6);
            CountDrawCall(2);
        }
        m_ScreenTextures.clear();
    }
    glBindVertexArray(0);
    glFlush();
    m_Stats.meshes = m_Meshes.GetCount();
    m_Stats.textures = m_Textures.GetCount();
    m_Stats.targets = m_Targets.GetCount();
    m_LastStats = m_Stats;
}

void GlRenderer::Finish() { glFinish(); }

static void FlipRows(std::vector<uint8_t>& _Pixels, int _Width, int _Height)
{
    const size_t rowBytes = static_cast<size_t>(_Width) * 4u;
    for (int row = 0; row < _Height / 2; ++row) {
        std::swap_ranges(_Pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(row) * rowBytes),
                         _Pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(row + 1) * rowBytes),
                         _Pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(_Height - 1 - row) * rowBytes));
    }
}

std::shared_ptr<Texture> GlRenderer::ReadFrame(int _Width, int _Height) const
{
    std::vector<uint8_t> pixels(static_cast<size_t>(_Width) * static_cast<size_t>(_Height) * 4u);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _Width, _Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    FlipRows(pixels, _Width, _Height);
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255; // the screen has no transparency
    return std::make_shared<Texture>(_Width, _Height, std::move(pixels));
}

std::shared_ptr<Texture> GlRenderer::ReadTarget(const RenderTexture& _Target)
{
    const GlTargets::Target& target = m_Targets.Get(_Target);
    std::vector<uint8_t> pixels(static_cast<size_t>(target.width) * static_cast<size_t>(target.height) * 4u);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    FlipRows(pixels, target.width, target.height);
    return std::make_shared<Texture>(target.width, target.height, std::move(pixels));
}

// ---- lights --------------------------------------------------------------------------------

void GlRenderer::GatherLights(const Camera& _Camera, Lights& _Out) const
{
    const Light* directional = nullptr;
    std::vector<const Light*> points;
    for (const Light* light : m_Runtime.FindAll<Light>(false)) {
        if (!light->IsActiveAndEnabled() || light->m_Intensity <= 0.0f) continue;
        if (light->m_Type == LightType::POINT) {
            points.push_back(light);
        } else if (!directional || (directional->m_Shadows == LightShadows::NONE && light->m_Shadows != LightShadows::NONE)) {
            directional = light;
        }
    }
    if (directional) {
        _Out.hasDirectional = true;
        _Out.direction = -Normalize(directional->GetDirection());
        _Out.color = ToLinear(directional->m_Color) * directional->m_Intensity;
        if (directional->m_Shadows != LightShadows::NONE && directional->m_ShadowStrength > 0.0f) _Out.shadowLight = directional;
    }
    const Vector3 eye = _Camera.GetTransform()->GetPosition();
    std::stable_sort(points.begin(), points.end(), [&](const Light* a, const Light* b) {
        return SqrMagnitude(a->GetTransform()->GetPosition() - eye) < SqrMagnitude(b->GetTransform()->GetPosition() - eye);
    });
    _Out.pointCount = std::min(static_cast<int>(points.size()), c_MaxPointLights);
    for (int i = 0; i < _Out.pointCount; ++i) {
        const float range = std::max(points[static_cast<size_t>(i)]->m_Range, 1e-3f);
        _Out.pointPosition[i] = Vector4(points[static_cast<size_t>(i)]->GetTransform()->GetPosition(), 1.0f / (range * range));
        _Out.pointColor[i] = Vector4(ToLinear(points[static_cast<size_t>(i)]->m_Color) * points[static_cast<size_t>(i)]->m_Intensity, 0.0f);
    }
    RenderSettings defaults;
    const RenderSettings* settings = RenderSettings::Find();
    if (!settings) settings = &defaults;
    _Out.ambientSky = ToLinear(settings->m_AmbientSkyColor) * settings->m_AmbientIntensity;
    _Out.ambientEquator = ToLinear(settings->m_AmbientEquatorColor) * settings->m_AmbientIntensity;
    _Out.ambientGround = ToLinear(settings->m_AmbientGroundColor) * settings->m_AmbientIntensity;
    _Out.fogColor = Vector4(ToLinear(settings->m_FogColor), 1.0f);
    _Out.fogParams = Vector4(settings->m_FogStart, std::max(settings->m_FogEnd, settings->m_FogStart + 1e-3f), settings->m_Fog ? 1.0f : 0.0f, 0.0f);
}

// ---- cameras -------------------------------------------------------------------------------

static void ExtractPlanes(const Matrix4x4& _M, Vector4 _Planes[6])
{
    const Vector4 row0(_M[0][0], _M[1][0], _M[2][0], _M[3][0]);
    const Vector4 row1(_M[0][1], _M[1][1], _M[2][1], _M[3][1]);
    const Vector4 row2(_M[0][2], _M[1][2], _M[2][2], _M[3][2]);
    const Vector4 row3(_M[0][3], _M[1][3], _M[2][3], _M[3][3]);
    _Planes[0] = row3 + row0;
    _Planes[1] = row3 - row0;
    _Planes[2] = row3 + row1;
    _Planes[3] = row3 - row1;
    _Planes[4] = row3 + row2;
    _Planes[5] = row3 - row2;
}

static bool Visible(const Vector4 _Planes[6], const Bounds& _Bounds)
{
    for (int i = 0; i < 6; ++i) {
        const Vector3 normal(_Planes[i]);
        const float reach = Dot(_Bounds.extents, glm::abs(normal));
        if (Dot(normal, _Bounds.center) + _Planes[i].w + reach < 0.0f) return false;
    }
    return true;
}

void GlRenderer::RenderCamera(Camera& _Camera, const Shader* _Replacement)
{
    // Camera::Render between frames: the frame must exist for cameras drawing to the screen.
    if (m_ScreenWidth == 0) {
        m_ScreenWidth = std::max(1, m_Runtime.GetScreenWidth());
        m_ScreenHeight = std::max(1, m_Runtime.GetScreenHeight());
    }
    if (!m_Targets.GetFrame().framebuffer) m_Targets.PrepareFrame(m_ScreenWidth, m_ScreenHeight, 0);
    View* outer = m_CurrentView;
    DrawCamera(_Camera, _Replacement);
    m_CurrentView = outer;
    if (outer) {
        BindTarget(outer->cameraTarget);
    }
}

void GlRenderer::BindTarget(const RenderTexture* _Target)
{
    uint32_t framebuffer;
    if (_Target) {
        const GlTargets::Target& target = m_Targets.Get(*_Target);
        framebuffer = target.framebuffer;
        m_TargetWidth = target.width;
        m_TargetHeight = target.height;
    } else {
        const GlTargets::Frame& frame = m_Targets.GetFrame();
        framebuffer = frame.framebuffer;
        m_TargetWidth = frame.width;
        m_TargetHeight = frame.height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, m_TargetWidth, m_TargetHeight);
}

static std::vector<ImageEffect*> ImageEffectsOf(const Camera& _Camera)
{
    std::vector<ImageEffect*> effects;
    for (const auto& component : _Camera.GetGameObject()->GetAllComponents()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* effect = dynamic_cast<ImageEffect*>(component.get())) effects.push_back(effect);
    }
    return effects;
}

void GlRenderer::DrawCamera(Camera& _Camera, const Shader* _Replacement)
{
    View view;
    view.camera = &_Camera;
    view.replacement = _Replacement;
    const RenderTexture* target = _Camera.GetTargetTexture().get();
    const std::vector<ImageEffect*> effects = _Replacement ? std::vector<ImageEffect*>{} : ImageEffectsOf(_Camera);
    view.finalTarget = target;
    if (target) {
        view.width = target->GetWidth();
        view.height = target->GetHeight();
    } else {
        view.width = m_Targets.GetFrame().width;
        view.height = m_Targets.GetFrame().height;
    }
    // A camera with a target of its own and image effects draws into a picture of its own first.
    std::shared_ptr<RenderTexture> source;
    if (target && !effects.empty()) {
        source = RenderTexture::GetTemporary(view.width, view.height, 24);
        view.ownTemporaries.push_back(source);
        view.cameraTarget = source.get();
    } else {
        view.cameraTarget = target;
    }

    view.view = _Camera.GetWorldToCameraMatrix();
    view.projection = _Camera.GetProjectionMatrix();
    view.viewProjection = view.projection * view.view;
    const Transform* transform = _Camera.GetTransform();
    view.position = transform->GetPosition();
    view.info.position = view.position;
    view.info.right = Normalize(transform->Right());
    view.info.up = Normalize(transform->Up());
    view.info.forward = Normalize(transform->Forward());
    view.info.orthographic = _Camera.m_Orthographic;
    ExtractPlanes(view.viewProjection, view.planes);
    GatherLights(_Camera, view.lights);
    if (view.lights.shadowLight && !_Replacement) RenderShadowMap(view);

    m_CurrentView = &view;
    BindTarget(view.cameraTarget);
    if (source && _Camera.m_ClearFlags != CameraClearFlags::SOLID_COLOR) {
        // Drawing on top of what the target holds.
        const uint32_t from = m_Targets.Get(*target).framebuffer;
        const uint32_t into = m_Targets.Get(*source).framebuffer;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
        glBlitFramebuffer(0, 0, view.width, view.height, 0, 0, view.width, view.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        BindTarget(view.cameraTarget);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    switch (_Camera.m_ClearFlags) {
    case CameraClearFlags::SOLID_COLOR: {
        const Color& background = _Camera.m_BackgroundColor;
        glClearColor(background.r, background.g, background.b, background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        break;
    }
    case CameraClearFlags::DEPTH: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
    case CameraClearFlags::NOTHING: break;
    }

    view.items = &TakeItemList();
    CollectItems(view);

    RunCommandBuffers(view, static_cast<int>(CameraEvent::BEFORE_FORWARD_OPAQUE));
    DrawItems(view, false);
    RunCommandBuffers(view, static_cast<int>(CameraEvent::AFTER_FORWARD_OPAQUE));
    if (_Camera.m_DepthTextureMode & DepthTextureMode::DEPTH) {
        PrepareDepthTexture(view);
        BindTarget(view.cameraTarget);
    }
    RunCommandBuffers(view, static_cast<int>(CameraEvent::BEFORE_FORWARD_ALPHA));
    DrawItems(view, true);
    RunCommandBuffers(view, static_cast<int>(CameraEvent::AFTER_FORWARD_ALPHA));
    RunCommandBuffers(view, static_cast<int>(CameraEvent::BEFORE_IMAGE_EFFECTS));

    if (!effects.empty()) {
        if (!source) {
            // The frame may be multisampled: resolve it into a picture the effects can read.
            source = RenderTexture::GetTemporary(view.width, view.height, 0);
            view.ownTemporaries.push_back(source);
            // Made before binding: making a target binds it.
            const uint32_t into = m_Targets.Get(*source).framebuffer;
            glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Targets.GetFrame().framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
            glBlitFramebuffer(0, 0, view.width, view.height, 0, 0, view.width, view.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        RenderTexture* current = source.get();
        for (size_t i = 0; i < effects.size(); ++i) {
            const bool last = i + 1 == effects.size();
            std::shared_ptr<RenderTexture> next;
            if (!last) {
                next = RenderTexture::GetTemporary(view.width, view.height, 0);
                view.ownTemporaries.push_back(next);
            }
            RenderTexture* destination = last ? const_cast<RenderTexture*>(view.finalTarget) : next.get();
            BindTarget(destination);
            effects[i]->OnRenderImage(current, destination);
            current = next.get();
        }
        view.cameraTarget = view.finalTarget;
        BindTarget(view.cameraTarget);
    }
    RunCommandBuffers(view, static_cast<int>(CameraEvent::AFTER_EVERYTHING));

    for (auto& [name, temporary] : view.temporaries) RenderTexture::ReleaseTemporary(temporary);
    for (auto& temporary : view.ownTemporaries) RenderTexture::ReleaseTemporary(temporary);
    GiveBackItemList();
    m_CurrentView = nullptr;
}

void GlRenderer::PrepareDepthTexture(View& _View)
{
    uint32_t depthFramebuffer = 0;
    m_Targets.PrepareDepthTexture(_View.width, _View.height, depthFramebuffer);
    const bool multisampled = !_View.cameraTarget && m_Targets.GetFrame().samples > 1;
    const bool sameDepth = !_View.cameraTarget || _View.cameraTarget->GetDepthBits() == 24;
    if (!multisampled && sameDepth) {
        // The opaque objects' depth is already there: copy it.
        const uint32_t from = _View.cameraTarget ? m_Targets.Get(*_View.cameraTarget).framebuffer : m_Targets.GetFrame().framebuffer;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depthFramebuffer);
        glBlitFramebuffer(0, 0, _View.width, _View.height, 0, 0, _View.width, _View.height, GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
    } else {
        // Multisampled depth does not copy reliably everywhere: draw the opaque objects' depth again.
        glBindFramebuffer(GL_FRAMEBUFFER, depthFramebuffer);
        glViewport(0, 0, _View.width, _View.height);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        const GlPassProgram& program = m_Shaders.GetShadowCaster();
        program.program->Use();
        program.program->SetMatrix4("u_ViewProjection", glm::value_ptr(_View.viewProjection));
        for (const DrawItem& item : _View.opaque) {
            if (!item.mesh) continue;
            const ShaderPass& pass = item.material->GetShader()->GetPasses().front();
            if (!pass.zWrite) continue;
            ApplyPassState(&pass, item.mirrored);
            glDisable(GL_BLEND);
            program.program->SetMatrix4("u_ObjectToWorld", glm::value_ptr(item.objectToWorld));
            CountDrawCall(m_Meshes.DrawSubMesh(*item.mesh, item.subMesh));
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    _View.depthTextureReady = true;
}

void GlRenderer::CollectItems(View& _View)
{
    RenderItems& items = *_View.items;
    items.Begin(_View.info, RenderItems::Purpose::CAMERA);
    const uint32_t mask = _View.camera->m_CullingMask;
    const Vector3 eye = _View.position, forward = _View.info.forward;
    int order = 0;
    for (Renderer* renderer : m_Runtime.FindAll<Renderer>(false)) {
        if (!renderer->IsActiveAndEnabled() || !LayerMask::Contains(mask, renderer->GetGameObject()->GetLayer())) continue;
        if (renderer->GetSharedMaterials().empty()) continue;
        const Bounds bounds = renderer->GetBounds();
        if (!Visible(_View.planes, bounds)) continue;
        const size_t first = items.GetItems().size();
        items.Collect(*renderer);
        const float distance = Dot(bounds.center - eye, forward);
        for (size_t i = first; i < items.GetItems().size(); ++i) {
            const RenderItem& collected = items.GetItems()[i];
            if (!collected.material || !collected.material->GetShader()) continue;
            DrawItem item;
            if (collected.mesh) {
                item.mesh = m_Meshes.Get(*collected.mesh);
                if (!item.mesh) continue;
                item.subMesh = collected.subMesh;
                item.objectToWorld = collected.objectToWorld;
                item.mirrored = glm::determinant(item.objectToWorld) < 0.0f;
            } else {
                item.geometry = collected.geometry;
            }
            item.renderer = renderer;
            item.material = collected.material;
            item.queue = collected.material->GetRenderQueue();
            item.receiveShadows = renderer->m_ReceiveShadows;
            item.order = order++;
            item.distance = distance;
            if (item.queue >= RenderQueue::FIRST_TRANSPARENT) _View.transparent.push_back(item);
            else _View.opaque.push_back(item);
        }
    }
    std::stable_sort(_View.opaque.begin(), _View.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.distance < b.distance;
    });
    std::stable_sort(_View.transparent.begin(), _View.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.renderer->m_SortingOrder != b.renderer->m_SortingOrder) return a.renderer->m_SortingOrder < b.renderer->m_SortingOrder;
        return a.distance > b.distance;
    });
}

void GlRenderer::DrawItems(View& _View, bool _Transparent)
{
    for (const DrawItem& item : _Transparent ? _View.transparent : _View.opaque) {
        if (_View.replacement) {
            DrawOne(_View, item, item.material, _View.replacement, 0);
            continue;
        }
        const Shader* shader = item.material->GetShader().get();
        for (int pass = 0; pass < shader->GetPassCount(); ++pass) DrawOne(_View, item, item.material, shader, pass);
    }
}

void GlRenderer::DrawOne(View& _View, const DrawItem& _Item, const Material* _Material, const Shader* _Shader, int _Pass)
{
    const GlPassProgram& program = m_Shaders.Get(*_Shader, _Pass);
    const ShaderPass* state = program.failed ? nullptr : &_Shader->GetPasses()[static_cast<size_t>(_Pass)];
    ApplyPassState(state, _Item.mirrored);
    // Camera-facing geometry is turned whichever way it came out.
    if (_Item.geometry) glDisable(GL_CULL_FACE);
    program.program->Use();
    SetUniforms(program, _Material, &_View, _Item.objectToWorld, _Item.receiveShadows);
    const int triangles = _Item.mesh ? m_Meshes.DrawSubMesh(*_Item.mesh, _Item.subMesh) : m_Meshes.DrawDynamic(*_Item.geometry);
    CountDrawCall(triangles);
}

void GlRenderer::ApplyPassState(const ShaderPass* _Pass, bool _Mirrored)
{
    const ShaderPass defaults;
    const ShaderPass& pass = _Pass ? *_Pass : defaults;
    switch (pass.blend) {
    case BlendMode::OFF: glDisable(GL_BLEND); break;
    case BlendMode::ALPHA:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::PREMULTIPLIED:
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::ADDITIVE:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case BlendMode::SOFT_ADDITIVE:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_ONE_MINUS_DST_COLOR, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case BlendMode::MULTIPLY:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
        break;
    }
    glBlendEquation(GL_FUNC_ADD);
    glDepthMask(pass.zWrite ? GL_TRUE : GL_FALSE);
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

// ---- uniforms ------------------------------------------------------------------------------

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

void GlRenderer::SetUniforms(const GlPassProgram& _Program, const Material* _Material, const View* _View, const Matrix4x4& _ObjectToWorld,
                             bool _ReceiveShadows)
{
    static const Lights c_NoLights;
    const Lights& lights = _View ? _View->lights : c_NoLights;
    const Matrix4x4 identity(1.0f);
    const float time = static_cast<float>(m_Runtime.GetTimeExact());

    auto findTexture = [&](const std::string& _Name) -> MaterialTexture {
        if (_Material) {
            const auto& textures = _Material->GetTextureValues();
            if (const auto found = textures.find(_Name); found != textures.end() && found->second) return found->second;
        }
        return ShaderGlobals::GetTexture(_Name);
    };
    for (const GlUniformPlan& uniform : _Program.uniforms) {
        switch (uniform.source) {
        case GlUniformPlan::Source::BUILTIN:
            switch (uniform.builtin) {
            case GlBuiltin::NONE: break;
            case GlBuiltin::OBJECT_TO_WORLD: glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(_ObjectToWorld)); break;
            case GlBuiltin::OBJECT_TO_WORLD_NORMAL: {
                const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(_ObjectToWorld)));
                glUniformMatrix3fv(uniform.location, 1, GL_FALSE, glm::value_ptr(normal));
                break;
            }
            case GlBuiltin::WORLD_TO_VIEW: glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(_View ? _View->view : identity)); break;
            case GlBuiltin::PROJECTION: glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(_View ? _View->projection : identity)); break;
            case GlBuiltin::VIEW_PROJECTION: glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(_View ? _View->viewProjection : identity)); break;
            case GlBuiltin::CAMERA_POSITION: {
                const Vector3 eye = _View ? _View->position : VectorZero;
                glUniform3f(uniform.location, eye.x, eye.y, eye.z);
                break;
            }
            case GlBuiltin::TIME: glUniform4f(uniform.location, time / 20.0f, time, time * 2.0f, time * 3.0f); break;
            case GlBuiltin::SCREEN_PARAMS:
                glUniform4f(uniform.location, static_cast<float>(m_TargetWidth), static_cast<float>(m_TargetHeight), 1.0f / static_cast<float>(std::max(1, m_TargetWidth)),
                            1.0f / static_cast<float>(std::max(1, m_TargetHeight)));
                break;
            case GlBuiltin::LIGHT_DIRECTION: glUniform3fv(uniform.location, 1, glm::value_ptr(lights.direction)); break;
            case GlBuiltin::LIGHT_COLOR: glUniform3fv(uniform.location, 1, glm::value_ptr(lights.color)); break;
            case GlBuiltin::AMBIENT_SKY: glUniform3fv(uniform.location, 1, glm::value_ptr(lights.ambientSky)); break;
            case GlBuiltin::AMBIENT_EQUATOR: glUniform3fv(uniform.location, 1, glm::value_ptr(lights.ambientEquator)); break;
            case GlBuiltin::AMBIENT_GROUND: glUniform3fv(uniform.location, 1, glm::value_ptr(lights.ambientGround)); break;
            case GlBuiltin::SHADOW_MAP:
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.unit));
                glBindTexture(GL_TEXTURE_2D, _View && _View->shadows ? m_ShadowTexture : m_NoShadowTexture);
                break;
            case GlBuiltin::WORLD_TO_SHADOW: glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(_View ? _View->worldToShadow : identity)); break;
            case GlBuiltin::SHADOW_PARAMS: {
                const Vector4 params = _View && _View->shadows ? _View->shadowParams : Vector4(0.0f);
                glUniform4fv(uniform.location, 1, glm::value_ptr(params));
                break;
            }
            case GlBuiltin::SHADOW_NORMAL_OFFSET: glUniform1f(uniform.location, _View ? _View->shadowNormalOffset : 0.0f); break;
            case GlBuiltin::POINT_LIGHT_COUNT: glUniform1i(uniform.location, lights.pointCount); break;
            case GlBuiltin::POINT_LIGHT_POSITION: glUniform4fv(uniform.location, std::min(uniform.size, c_MaxPointLights), glm::value_ptr(lights.pointPosition[0])); break;
            case GlBuiltin::POINT_LIGHT_COLOR: glUniform4fv(uniform.location, std::min(uniform.size, c_MaxPointLights), glm::value_ptr(lights.pointColor[0])); break;
            case GlBuiltin::FOG_COLOR: glUniform4fv(uniform.location, 1, glm::value_ptr(lights.fogColor)); break;
            case GlBuiltin::FOG_PARAMS: glUniform4fv(uniform.location, 1, glm::value_ptr(lights.fogParams)); break;
            case GlBuiltin::RECEIVE_SHADOWS: glUniform1f(uniform.location, _ReceiveShadows ? 1.0f : 0.0f); break;
            }
            break;
        case GlUniformPlan::Source::VALUE: {
            const Vector4* value = nullptr;
            if (_Material) {
                const auto& values = _Material->GetVectorValues();
                if (const auto found = values.find(uniform.name); found != values.end()) value = &found->second;
            }
            if (!value) value = ShaderGlobals::FindVector(uniform.name);
            SetValue(uniform, value ? *value : uniform.defaultValue);
            break;
        }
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
                BindTexture(uniform.unit, MaterialTexture(std::shared_ptr<RenderTexture>(std::shared_ptr<RenderTexture>{}, const_cast<RenderTexture*>(m_BlitSource))), "black");
            } else if (const View* depthOf = _View ? _View : m_CurrentView; uniform.name == "_CameraDepthTexture" && depthOf && depthOf->depthTextureReady) {
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.unit));
                glBindTexture(GL_TEXTURE_2D, m_Targets.GetDepthTexture());
            } else {
                BindTexture(uniform.unit, findTexture(uniform.name), uniform.defaultTexture);
            }
            break;
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

// ---- shadows -------------------------------------------------------------------------------

void GlRenderer::RenderShadowMap(View& _View)
{
    const Light& light = *_View.lights.shadowLight;
    const Camera& camera = *_View.camera;
    const int resolution = std::clamp(light.m_ShadowResolution, 256, 4096);
    if (resolution != m_ShadowResolution) {
        if (!m_ShadowTexture) {
            glGenTextures(1, &m_ShadowTexture);
            glGenFramebuffers(1, &m_ShadowFramebuffer);
        }
        m_ShadowResolution = resolution;
        glBindTexture(GL_TEXTURE_2D, m_ShadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_ShadowTexture, 0);
    }

    // A sphere around the visible part of the view, up to the shadow distance: its size does
    // not change as the camera turns, so shadow edges stay put instead of crawling.
    const float nearDistance = std::max(camera.m_NearClipPlane, 0.0f);
    const float farDistance = std::max(nearDistance + 0.01f, std::min(camera.m_FarClipPlane, light.m_ShadowDistance));
    Vector3 corners[8];
    int index = 0;
    for (float depth : {nearDistance, farDistance}) {
        for (float y : {0.0f, 1.0f}) {
            for (float x : {0.0f, 1.0f}) corners[index++] = camera.ViewportToWorldPoint({x, y, depth});
        }
    }
    Vector3 centre(0.0f);
    for (const Vector3& corner : corners) centre += corner / 8.0f;
    float radius = 0.0f;
    for (const Vector3& corner : corners) radius = std::max(radius, Distance(corner, centre));
    radius = std::max(radius, 0.01f);

    const Vector3 direction = Normalize(light.GetDirection());
    const Quaternion rotation = LookRotation(direction, std::abs(direction.y) > 0.99f ? VectorForward : VectorUp);
    const float texel = 2.0f * radius / static_cast<float>(resolution);
    // Snap the centre to whole texels across the light's view.
    const Vector3 right = rotation * VectorRight, up = rotation * VectorUp;
    centre += right * (std::floor(Dot(centre, right) / texel) * texel - Dot(centre, right));
    centre += up * (std::floor(Dot(centre, up) / texel) * texel - Dot(centre, up));
    const float reach = radius + c_ShadowCasterReach;
    const Vector3 eye = centre - direction * reach;
    const Matrix4x4 lightView = glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(TRS(eye, rotation, VectorOne));
    const float depthRange = reach + radius;
    const Matrix4x4 lightProjection = glm::ortho(-radius, radius, -radius, radius, 0.0f, depthRange);
    const Matrix4x4 lightViewProjection = lightProjection * lightView;

    glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFramebuffer);
    glViewport(0, 0, resolution, resolution);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_CULL_FACE);
    const GlPassProgram& program = m_Shaders.GetShadowCaster();
    program.program->Use();
    program.program->SetMatrix4("u_ViewProjection", glm::value_ptr(lightViewProjection));
    Vector4 planes[6];
    ExtractPlanes(lightViewProjection, planes);
    const uint32_t casterMask = light.m_CullingMask;
    RenderItems& items = TakeItemList();
    items.Begin(_View.info, RenderItems::Purpose::SHADOW_MAP);
    for (Renderer* renderer : m_Runtime.FindAll<Renderer>(false)) {
        if (!renderer->m_CastShadows || !renderer->IsActiveAndEnabled() || !LayerMask::Contains(casterMask, renderer->GetGameObject()->GetLayer())) continue;
        if (!Visible(planes, renderer->GetBounds())) continue;
        items.Collect(*renderer);
    }
    for (const RenderItem& item : items.GetItems()) {
        if (!item.mesh || !item.material || !item.material->GetShader() || !item.material->GetShader()->CastsShadows()) continue;
        const GlMeshCache::Uploaded* uploaded = m_Meshes.Get(*item.mesh);
        if (!uploaded) continue;
        program.program->SetMatrix4("u_ObjectToWorld", glm::value_ptr(item.objectToWorld));
        CountDrawCall(m_Meshes.DrawSubMesh(*uploaded, item.subMesh));
    }
    GiveBackItemList();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    const Matrix4x4 toTexture = glm::translate(Matrix4x4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4x4(1.0f), Vector3(0.5f));
    _View.shadows = true;
    _View.worldToShadow = toTexture * lightViewProjection;
    const float softness = light.m_Shadows == LightShadows::SOFT ? std::max(0.0f, light.m_ShadowSoftness) : 0.0f;
    _View.shadowParams = Vector4(Mathf::Clamp01(light.m_ShadowStrength), 1.0f / static_cast<float>(resolution), softness, light.m_ShadowBias * texel / depthRange);
    _View.shadowNormalOffset = light.m_ShadowNormalBias * texel;
}

// ---- command lists and blits -----------------------------------------------------------------

void GlRenderer::RunCommandBuffers(View& _View, int _Event)
{
    const auto& buffers = _View.camera->GetCommandBuffers(static_cast<CameraEvent>(_Event));
    if (buffers.empty()) return;
    auto resolve = [&](const RenderTargetId& _Id, bool& _Valid) -> const RenderTexture* {
        _Valid = true;
        switch (_Id.GetKind()) {
        case RenderTargetId::Kind::CAMERA_TARGET: return _View.cameraTarget;
        case RenderTargetId::Kind::TEXTURE: return _Id.GetTexture().get();
        case RenderTargetId::Kind::TEMPORARY: {
            const auto found = _View.temporaries.find(_Id.GetName());
            if (found != _View.temporaries.end()) return found->second.get();
            WarnOnce("command list: no temporary target named " + _Id.GetName());
            _Valid = false;
            return nullptr;
        }
        }
        return nullptr;
    };
    // Copied: a command may change the camera's lists.
    const std::vector<std::shared_ptr<CommandBuffer>> copy = buffers;
    for (const auto& buffer : copy) {
        for (const CommandBuffer::Command& command : buffer->GetCommands()) {
            bool valid = true;
            switch (command.op) {
            case CommandBuffer::Op::GET_TEMPORARY: {
                const int width = command.width < 0 ? _View.width / -command.width : command.width;
                const int height = command.height < 0 ? _View.height / -command.height : command.height;
                if (auto existing = _View.temporaries.find(command.name); existing != _View.temporaries.end()) RenderTexture::ReleaseTemporary(existing->second);
                _View.temporaries[command.name] = RenderTexture::GetTemporary(width, height, command.depthBits, command.format, command.filter);
                break;
            }
            case CommandBuffer::Op::RELEASE_TEMPORARY:
                if (auto existing = _View.temporaries.find(command.name); existing != _View.temporaries.end()) {
                    RenderTexture::ReleaseTemporary(existing->second);
                    _View.temporaries.erase(existing);
                }
                break;
            case CommandBuffer::Op::SET_TARGET: {
                const RenderTexture* target = resolve(command.target, valid);
                if (valid) BindTarget(target);
                break;
            }
            case CommandBuffer::Op::CLEAR: {
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                glDepthMask(GL_TRUE);
                glClearColor(command.color.r, command.color.g, command.color.b, command.color.a);
                GLbitfield bits = 0;
                if (command.clearColor) bits |= GL_COLOR_BUFFER_BIT;
                if (command.clearDepth) bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
                if (bits) glClear(bits);
                break;
            }
            case CommandBuffer::Op::DRAW_RENDERER:
            case CommandBuffer::Op::DRAW_MESH: {
                const Material* material = command.material.get();
                if (!material || !material->GetShader()) break;
                DrawItem item;
                RenderItems* items = nullptr;
                if (command.op == CommandBuffer::Op::DRAW_MESH) {
                    if (!command.mesh) break;
                    item.mesh = m_Meshes.Get(*command.mesh);
                    item.objectToWorld = command.matrix;
                } else {
                    Renderer* renderer = command.renderer.Get();
                    if (!renderer) break;
                    items = &TakeItemList();
                    items->Begin(_View.info, RenderItems::Purpose::COMMAND);
                    items->Collect(*renderer);
                    // The renderer's first piece: a mesh (the command names its sub-mesh) or built geometry.
                    if (!items->GetItems().empty()) {
                        const RenderItem& first = items->GetItems().front();
                        if (first.mesh) {
                            item.mesh = m_Meshes.Get(*first.mesh);
                            item.objectToWorld = first.objectToWorld;
                        } else {
                            item.geometry = first.geometry;
                        }
                    }
                    item.renderer = renderer;
                    item.receiveShadows = renderer->m_ReceiveShadows;
                }
                if (item.mesh || item.geometry) {
                    item.subMesh = command.subMesh;
                    item.mirrored = glm::determinant(item.objectToWorld) < 0.0f;
                    const Shader* shader = material->GetShader().get();
                    if (command.pass >= 0) {
                        DrawOne(_View, item, material, shader, command.pass);
                    } else {
                        for (int pass = 0; pass < shader->GetPassCount(); ++pass) DrawOne(_View, item, material, shader, pass);
                    }
                }
                if (items) GiveBackItemList();
                break;
            }
            case CommandBuffer::Op::SET_GLOBAL_TEXTURE: {
                if (command.source.GetKind() == RenderTargetId::Kind::TEMPORARY) {
                    const auto found = _View.temporaries.find(command.source.GetName());
                    if (found != _View.temporaries.end()) ShaderGlobals::SetTexture(command.name, MaterialTexture(found->second));
                    else WarnOnce("command list: no temporary target named " + command.source.GetName());
                } else if (command.source.GetKind() == RenderTargetId::Kind::TEXTURE) {
                    ShaderGlobals::SetTexture(command.name, MaterialTexture(command.source.GetTexture()));
                } else {
                    WarnOnce("command list " + buffer->GetName() + ": the camera's own target cannot be read as a texture");
                }
                break;
            }
            case CommandBuffer::Op::SET_GLOBAL_VECTOR: ShaderGlobals::SetVector(command.name, command.color); break;
            case CommandBuffer::Op::BLIT: {
                bool sourceValid = true;
                const RenderTexture* source = resolve(command.source, sourceValid);
                const RenderTexture* target = resolve(command.target, valid);
                if (!valid || !sourceValid) break;
                if (!source) {
                    WarnOnce("command list " + buffer->GetName() + ": the camera's own target cannot be read as a texture");
                    break;
                }
                Blit(source, target ? target : _View.cameraTarget, command.material.get(), command.pass);
                break;
            }
            }
        }
        BindTarget(_View.cameraTarget);
    }
}

void GlRenderer::DrawFullScreen(const GlPassProgram& _Program, const Material* _Material, const RenderTexture* _Source, const ShaderPass* _State)
{
    ShaderPass state = _State ? *_State : ShaderPass{};
    // Blits cover the target whatever its depth holds.
    state.zTest = DepthTest::ALWAYS;
    state.zWrite = false;
    state.cull = CullMode::OFF;
    ApplyPassState(&state, false);
    _Program.program->Use();
    m_BlitSource = _Source;
    SetUniforms(_Program, _Material, nullptr, Matrix4x4(1.0f), false);
    m_BlitSource = nullptr;
    glBindVertexArray(m_EmptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    CountDrawCall(1);
}

void GlRenderer::Blit(const RenderTexture* _Source, const RenderTexture* _Destination, const Material* _Material, int _Pass)
{
    if (m_Targets.GetFrame().framebuffer == 0) m_Targets.PrepareFrame(std::max(1, m_Runtime.GetScreenWidth()), std::max(1, m_Runtime.GetScreenHeight()), 0);
    // No destination: the camera's final picture while one is drawn, else the frame.
    const RenderTexture* destination = _Destination;
    if (!destination && m_CurrentView) destination = m_CurrentView->finalTarget;
    if (_Source && _Source == destination) {
        WarnOnce("a blit from a target into itself was skipped");
        return;
    }
    BindTarget(destination);
    const Shader* shader = _Material ? _Material->GetShader().get() : nullptr;
    if (!shader) {
        DrawFullScreen(m_Shaders.GetCopy(), nullptr, _Source, nullptr);
        return;
    }
    const int first = _Pass < 0 ? 0 : _Pass;
    const int last = _Pass < 0 ? shader->GetPassCount() - 1 : _Pass;
    for (int pass = first; pass <= last; ++pass) {
        const GlPassProgram& program = m_Shaders.Get(*shader, pass);
        DrawFullScreen(program, _Material, _Source, program.failed ? nullptr : &shader->GetPasses()[static_cast<size_t>(pass)]);
    }
}

void GlRenderer::DrawTexture(const Vector4& _ScreenRect, std::shared_ptr<RenderTexture> _Texture)
{
    m_ScreenTextures.push_back({_ScreenRect, std::move(_Texture)});
}

} // namespace Engine
