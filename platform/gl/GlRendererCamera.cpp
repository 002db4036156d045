// One camera's drawing: its view, clearing, the items in their order among the command lists, the
// depth texture, the image effects.

#include "platform/gl/GlFrame.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/gl/GlHeaders.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/RenderItems.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"

#include <glm/gtc/type_ptr.hpp>
#include <algorithm>

namespace Engine {

// Draws one camera from start to finish, with a View on the stack carrying its matrices, targets,
// items and temporaries through the steps. DrawCamera fixes the order: view, lights, shadow map,
// clear, opaque items, depth texture when asked for, transparent items, image effects, with
// command lists in between. A null target stands for the shared frame throughout. RenderCamera may
// be entered while another camera is being drawn. DrawCamera leaves m_CurrentView null and other
// targets bound, so the outer view pointer is saved and restored and its target bound again before
// the outer camera goes on.
void GlRenderer::RenderCamera(Camera& _Camera, const Shader* _Replacement)
{
    // Camera::Render between frames: the frame must exist for cameras drawing to the screen.
    if (m_ScreenWidth == 0) {
        m_ScreenWidth = std::max(1, m_World.GetScreenWidth());
        m_ScreenHeight = std::max(1, m_World.GetScreenHeight());
    }
    // A frame that exists is kept with what it holds, so a nested camera adds to the same picture.
    if (!m_Targets.GetFrame().framebuffer) m_Targets.PrepareFrame(m_ScreenWidth, m_ScreenHeight, 0);
    View* outer = m_CurrentView;
    DrawCamera(_Camera, _Replacement);
    m_CurrentView = outer;
    if (outer) {
        BindTarget(outer->cameraTarget);
    }
}

// Keeps component order, which is the order the effects are chained in. Effects that leave the
// picture alone are dropped, so a camera with only those needs no extra pictures. The pointers own
// nothing.
static std::vector<ImageEffect*> ImageEffectsOf(const Camera& _Camera)
{
    std::vector<ImageEffect*> effects;
    for (const auto& component : _Camera.GetGameObject()->GetAllComponents()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* effect = dynamic_cast<ImageEffect*>(component.get()); effect && effect->ChangesPicture()) effects.push_back(effect);
    }
    return effects;
}

void GlRenderer::DrawCamera(Camera& _Camera, const Shader* _Replacement)
{
    View view;
    // With a replacement shader the list stays empty, so SetUpView makes no extra picture and the
    // camera draws straight into its target.
    const std::vector<ImageEffect*> effects = _Replacement ? std::vector<ImageEffect*>{} : ImageEffectsOf(_Camera);
    std::shared_ptr<RenderTexture> source = SetUpView(view, _Camera, _Replacement, !effects.empty());
    GatherLights(_Camera, view.lights);
    // Comes before ClearView because the map is drawn into another framebuffer; ClearView then
    // binds the camera's target for everything after it.
    if (view.lights.shadowLight && !_Replacement) RenderShadowMap(view);

    // From here a blit without a destination goes to this view's final target. The view dies with
    // this call, so the pointer must be cleared before returning.
    m_CurrentView = &view;
    ClearView(view, source.get());
    view.items = &TakeItemList();
    CollectItems(view);

    RunCommandBuffers(view, static_cast<int>(CameraEvent::BEFORE_FORWARD_OPAQUE));
    DrawItems(view, false);
    RunCommandBuffers(view, static_cast<int>(CameraEvent::AFTER_FORWARD_OPAQUE));
    if (_Camera.m_DepthTextureMode & DepthTextureMode::DEPTH) {
        PrepareDepthTexture(view);
        // Preparing the depth texture leaves its framebuffer bound and its own pass open, so both
        // go back to the camera before the transparent objects.
        BindTarget(view.cameraTarget);
        BeginPass(_Camera.GetGameObject()->GetName());
    }
    RunCommandBuffers(view, static_cast<int>(CameraEvent::BEFORE_FORWARD_ALPHA));
    DrawItems(view, true);
    RunCommandBuffers(view, static_cast<int>(CameraEvent::AFTER_FORWARD_ALPHA));
    RunCommandBuffers(view, static_cast<int>(CameraEvent::BEFORE_IMAGE_EFFECTS));
    if (!effects.empty()) RunImageEffects(view, effects, std::move(source));
    RunCommandBuffers(view, static_cast<int>(CameraEvent::AFTER_EVERYTHING));

    // Released only after the last event, because a list at one event may use a temporary made at
    // an earlier one.
    for (auto& [name, temporary] : view.temporaries) RenderTexture::ReleaseTemporary(temporary);
    for (auto& temporary : view.ownTemporaries) RenderTexture::ReleaseTemporary(temporary);
    GiveBackItemList();
    m_CurrentView = nullptr;
}

// cameraTarget is where drawing goes now, finalTarget where the picture ends up. For a 512 x 256
// target with effects, the first is a temporary of that size and the second the target; without
// effects both are the target. The view's list of temporaries keeps the returned picture alive, so
// the raw pointer stays valid.
std::shared_ptr<RenderTexture> GlRenderer::SetUpView(View& _View, Camera& _Camera, const Shader* _Replacement, bool _HasEffects)
{
    _View.camera = &_Camera;
    _View.replacement = _Replacement;
    const RenderTexture* target = _Camera.GetTargetTexture().get();
    _View.finalTarget = target;
    _View.width = target ? target->GetWidth() : m_Targets.GetFrame().width;
    _View.height = target ? target->GetHeight() : m_Targets.GetFrame().height;
    // A camera with a target of its own and image effects draws into a picture of its own first.
    std::shared_ptr<RenderTexture> source;
    if (target && _HasEffects) {
        source = RenderTexture::GetTemporary(_View.width, _View.height, 24);
        _View.ownTemporaries.push_back(source);
        _View.cameraTarget = source.get();
    } else {
        _View.cameraTarget = target;
    }

    _View.view = _Camera.GetWorldToCameraMatrix();
    _View.projection = _Camera.GetProjectionMatrix();
    _View.viewProjection = _View.projection * _View.view;
    const Transform* transform = _Camera.GetTransform();
    _View.position = transform->GetPosition();
    _View.info.position = _View.position;
    _View.info.right = Normalize(transform->Right());
    _View.info.up = Normalize(transform->Up());
    _View.info.forward = Normalize(transform->Forward());
    _View.info.orthographic = _Camera.m_Orthographic;
    GlFrame::ExtractPlanes(_View.viewProjection, _View.planes);
    return source;
}

void GlRenderer::ClearView(const View& _View, const RenderTexture* _OwnPicture)
{
    const Camera& camera = *_View.camera;
    BindTarget(_View.cameraTarget);
    BeginPass(camera.GetGameObject()->GetName());
    // A solid clear would overwrite the copied colour at once, so that case skips the copy.
    if (_OwnPicture && camera.m_ClearFlags != CameraClearFlags::SOLID_COLOR) {
        // Drawing on top of what the target holds.
        GlFrame::CopyPixels(m_Targets.Get(*_View.finalTarget).framebuffer, m_Targets.Get(*_OwnPicture).framebuffer, _View.width, _View.height, GL_COLOR_BUFFER_BIT);
        BindTarget(_View.cameraTarget);
    }
    // glClear obeys the write masks; one left off by an earlier draw would keep old colour or
    // depth in place.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    switch (camera.m_ClearFlags) {
    case CameraClearFlags::SOLID_COLOR: {
        const Color& background = camera.m_BackgroundColor;
        glClearColor(background.r, background.g, background.b, background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        break;
    }
    case CameraClearFlags::DEPTH: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
    case CameraClearFlags::NOTHING: break;
    }
}

// Chains the effects so that each reads what the one before wrote. With three effects the path is
// source, first temporary, second temporary, final target; a single effect writes straight to the
// final target. The list must not be empty, or the source would never reach the final target.
void GlRenderer::RunImageEffects(View& _View, const std::vector<ImageEffect*>& _Effects, std::shared_ptr<RenderTexture> _Source)
{
    // No source means the camera drew into the shared frame, since a target with effects gets its
    // own picture in SetUpView.
    if (!_Source) {
        // The frame may be multisampled: resolve it into a picture the effects can read.
        _Source = RenderTexture::GetTemporary(_View.width, _View.height, 0);
        _View.ownTemporaries.push_back(_Source);
        // Made before binding: making a target binds it.
        const uint32_t into = m_Targets.Get(*_Source).framebuffer;
        BeginPass("picture for the image effects");
        GlFrame::CopyPixels(m_Targets.GetFrame().framebuffer, into, _View.width, _View.height, GL_COLOR_BUFFER_BIT);
        CountCopy(_View.width, _View.height);
    }
    RenderTexture* current = _Source.get();
    for (size_t i = 0; i < _Effects.size(); ++i) {
        const bool last = i + 1 == _Effects.size();
        std::shared_ptr<RenderTexture> next;
        if (!last) {
            next = RenderTexture::GetTemporary(_View.width, _View.height, 0);
            _View.ownTemporaries.push_back(next);
        }
        // Null for a camera on the screen, which BindTarget takes as the frame.
        RenderTexture* destination = last ? const_cast<RenderTexture*>(_View.finalTarget) : next.get();
        BindTarget(destination);
        _Effects[i]->OnRenderImage(current, destination);
        current = next.get();
    }
    // Lists at AFTER_EVERYTHING now draw onto the finished picture, no longer into the effects'
    // source.
    _View.cameraTarget = _View.finalTarget;
    BindTarget(_View.cameraTarget);
}

// Must run after the opaque objects are collected and drawn: one way copies their depth, the other
// draws the opaque list again.
void GlRenderer::PrepareDepthTexture(View& _View)
{
    uint32_t depthFramebuffer = 0;
    m_Targets.PrepareDepthTexture(_View.width, _View.height, depthFramebuffer);
    BeginPass("depth texture");
    const bool multisampled = !_View.cameraTarget && m_Targets.GetFrame().samples > 1;
    // A depth copy needs matching formats on both sides, so a target with 16 depth bits, or none,
    // takes the redraw.
    const bool sameDepth = !_View.cameraTarget || _View.cameraTarget->GetDepthBits() == 24;
    if (!multisampled && sameDepth) {
        // The opaque objects' depth is already there: copy it.
        const uint32_t from = _View.cameraTarget ? m_Targets.Get(*_View.cameraTarget).framebuffer : m_Targets.GetFrame().framebuffer;
        GlFrame::CopyPixels(from, depthFramebuffer, _View.width, _View.height, GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        CountCopy(_View.width, _View.height);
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
            // Judged by the first pass: an object that writes no depth in the picture must not
            // appear in the depth texture either.
            if (!pass.zWrite) continue;
            ApplyPassState(&pass, item.mirrored);
            // The pass state just applied may have turned blending on again.
            glDisable(GL_BLEND);
            program.program->SetMatrix4("u_ObjectToWorld", glm::value_ptr(item.objectToWorld));
            CountItemPixels(item, _View.viewProjection, &pass);
            CountDrawCall(m_Meshes.DrawSubMesh(*item.mesh, item.subMesh));
        }
        // Without this the draws that follow would leave no colour.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    _View.depthTextureReady = true;
}

} // namespace Engine
