/*
 * Turns a camera's settings and transform into view and projection matrices, and uses them to
 * convert points between world, viewport and screen. A custom projection or aspect override takes
 * precedence over the settings, and a target texture replaces the screen as the source of pixel
 * size. The class also keeps command buffers by camera event and hands drawing itself to the
 * current render device.
 */
#include "platform/render/Camera.h"
#include "platform/assets/Fields.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Engine {

FORGE_DEFINE_TYPE(Camera)

void Camera::DeclareFields(Fields<Camera>& _Fields)
{
    _Fields.Add("m_FieldOfView", &Camera::m_FieldOfView);
    _Fields.Add("m_Orthographic", &Camera::m_Orthographic);
    _Fields.Add("m_OrthographicSize", &Camera::m_OrthographicSize);
    _Fields.Add("m_NearClipPlane", &Camera::m_NearClipPlane);
    _Fields.Add("m_FarClipPlane", &Camera::m_FarClipPlane);
    _Fields.Add("m_Depth", &Camera::m_Depth);
    _Fields.Add("m_CullingMask", &Camera::m_CullingMask);
    _Fields.Add("m_ClearFlags", &Camera::m_ClearFlags);
    _Fields.Add("m_BackgroundColor", &Camera::m_BackgroundColor);
    _Fields.Add("m_IsMain", &Camera::m_IsMain);
    _Fields.Add("m_DepthTextureMode", &Camera::m_DepthTextureMode);
    _Fields.Add("m_AllowMsaa", &Camera::m_AllowMsaa);
    _Fields.Add("m_Fxaa", &Camera::m_Fxaa);
}

Camera* Camera::GetMain()
{
    // The first match in search order wins if several active cameras are marked main; with none
    // the result is null.
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (camera->m_IsMain && camera->IsActiveAndEnabled()) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::GetAllCameras()
{
    std::vector<Camera*> cameras;
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
    }
    // Lower depths come first, and the stable sort leaves cameras of equal depth in the order they
    // were found.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->m_Depth < b->m_Depth; });
    return cameras;
}

int Camera::GetPixelWidth() const { return m_TargetTexture ? m_TargetTexture->GetWidth() : Screen::Width(); }

int Camera::GetPixelHeight() const { return m_TargetTexture ? m_TargetTexture->GetHeight() : Screen::Height(); }

float Camera::GetAspect() const
{
    if (m_AspectOverride) return *m_AspectOverride;
    // Both sizes are made float because integer division would turn 1280 / 720 into 1. A height of
    // 0 counts as 1 to avoid dividing by zero.
    return static_cast<float>(GetPixelWidth()) / static_cast<float>(std::max(1, GetPixelHeight()));
}

Matrix4x4 Camera::BuildProjectionFromSettings() const
{
    const float aspect = GetAspect();
    if (m_Orthographic) {
        // The size is half the view's height: 5 with an aspect of 2 shows 10 units up and 20
        // across.
        const float half = m_OrthographicSize;
        return glm::ortho(-half * aspect, half * aspect, -half, half, m_NearClipPlane, m_FarClipPlane);
    }
    return Perspective(m_FieldOfView * Mathf::Deg2Rad, aspect, m_NearClipPlane, m_FarClipPlane);
}

Matrix4x4 Camera::GetProjectionMatrix() const { return m_CustomProjection ? *m_CustomProjection : BuildProjectionFromSettings(); }

Matrix4x4 Camera::GetWorldToCameraMatrix() const
{
    // The camera looks along its local +z, but the projection expects it to look along -z, so z is
    // flipped after the inverse. A point 10 units ahead gets view z -10.
    return glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(GetTransform()->LocalToWorldMatrix());
}

Matrix4x4 Camera::GetCameraToWorldMatrix() const { return glm::inverse(GetWorldToCameraMatrix()); }

Vector3 Camera::WorldToViewportPoint(const Vector3& _World) const
{
    const Vector4 view = GetWorldToCameraMatrix() * Vector4(_World, 1.0f);
    const Vector4 clip = GetProjectionMatrix() * view;
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Maps -1..1 to 0..1, so the middle of the view is 0.5. The z is the distance in front of the
    // camera in world units, not a depth-buffer value.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& _World) const
{
    const Vector3 viewport = WorldToViewportPoint(_World);
    return {viewport.x * static_cast<float>(GetPixelWidth()), viewport.y * static_cast<float>(GetPixelHeight()), viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& _Viewport) const
{
    // The pixel's line of sight runs through its points on the near and far clip planes; the
    // wanted point is where it is _Viewport.z in front of the camera. This holds for any
    // projection, blended ones included.
    const Matrix4x4 inverseProjection = glm::inverse(GetProjectionMatrix());
    // Undoes the mapping of WorldToViewportPoint: 0.75 becomes 0.5.
    const float x = _Viewport.x * 2.0f - 1.0f, y = _Viewport.y * 2.0f - 1.0f;
    auto unproject = [&](float _Depth) {
        const Vector4 point = inverseProjection * Vector4(x, y, _Depth, 1.0f);
        // An inverse perspective leaves w other than 1, and dividing by it gives the real
        // view-space point.
        return Vector3(point) / point.w;
    };
    const Vector3 nearPoint = unproject(-1.0f), farPoint = unproject(1.0f);
    Vector3 view = nearPoint;
    const float span = farPoint.z - nearPoint.z;
    // View z is negative in front, hence the minus. With planes at 1 and 101 and a wanted distance
    // of 11, (-11 + 1) / -100 = 0.1, a tenth of the way along. If the span is almost zero the near
    // point is used.
    if (std::abs(span) > 1e-12f) view = nearPoint + (farPoint - nearPoint) * ((-_Viewport.z - nearPoint.z) / span);
    return Vector3(GetCameraToWorldMatrix() * Vector4(view, 1.0f));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& _Screen) const
{
    return ViewportToWorldPoint({_Screen.x / static_cast<float>(std::max(1, GetPixelWidth())), _Screen.y / static_cast<float>(std::max(1, GetPixelHeight())), _Screen.z});
}

void Camera::AddCommandBuffer(CameraEvent _Event, std::shared_ptr<CommandBuffer> _Buffer)
{
    // Null buffers are ignored; adding the same one twice lists it twice.
    if (_Buffer) m_CommandBuffers[_Event].push_back(std::move(_Buffer));
}

void Camera::RemoveCommandBuffer(CameraEvent _Event, const std::shared_ptr<CommandBuffer>& _Buffer)
{
    const auto found = m_CommandBuffers.find(_Event);
    // Removes every entry for this buffer under the event, and does nothing if the event has no
    // list.
    if (found != m_CommandBuffers.end()) std::erase(found->second, _Buffer);
}

void Camera::RemoveCommandBuffers(CameraEvent _Event) { m_CommandBuffers.erase(_Event); }

const std::vector<std::shared_ptr<CommandBuffer>>& Camera::GetCommandBuffers(CameraEvent _Event) const
{
    // Shared empty list, so that a reference can be returned without adding an entry for the
    // event.
    static const std::vector<std::shared_ptr<CommandBuffer>> none;
    const auto found = m_CommandBuffers.find(_Event);
    return found == m_CommandBuffers.end() ? none : found->second;
}

void Camera::CopyFrom(const Camera& _Other)
{
    // Being the main camera, and being switched on, are not settings to copy: a camera kept off
    // to draw on request stays off.
    const bool isMain = m_IsMain;
    for (const FieldInfo& field : StaticType().GetFields()) {
        if (field.name == "m_Enabled") continue;
        CopyContext context;
        field.copy(FieldTarget(_Other), FieldTarget(*this), context);
    }
    // The loop has overwritten the flag with the other camera's, so the saved one is put back. The
    // members below are not declared fields and need copying by hand; command buffers are not
    // copied.
    m_IsMain = isMain;
    m_CustomProjection = _Other.m_CustomProjection;
    m_AspectOverride = _Other.m_AspectOverride;
    m_TargetTexture = _Other.m_TargetTexture;
    GetTransform()->SetPositionAndRotation(_Other.GetTransform()->GetPosition(), _Other.GetTransform()->GetRotation());
    GetGameObject()->SetLayer(_Other.GetGameObject()->GetLayer());
}

void Camera::Render() { RenderWithShader(nullptr); }

void Camera::RenderWithShader(const Shader* _Replacement)
{
    // Without a current device nothing is drawn. Render() comes through here too, with a null
    // replacement.
    if (RenderDevice* device = RenderDevice::Current()) device->RenderCamera(*this, _Replacement);
}

} // namespace Engine
