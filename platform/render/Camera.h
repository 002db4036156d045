#pragma once
// Camera: draws the layers of its culling mask, seen from its object's placement, into the
// screen or its target texture. Enabled cameras draw every frame in ascending m_Depth (ties in
// creation order); a camera that clears only depth draws on top of the ones before it.
//
// Conventions (docs/ENGINE.md): the projection is OpenGL's (view space looks down -z, clip
// depth -1..1, as gluPerspective / glOrtho); world-to-camera is the inverse of the object's
// placement with z flipped; the field of view is vertical in degrees; the orthographic size is
// half the visible height; aspect = width / height; screen pixels start at the bottom-left.
//
// An explicit projection matrix (SetProjectionMatrix) replaces the one built from the settings
// until ResetProjectionMatrix, whatever the settings do meanwhile; likewise SetAspect until
// ResetAspect. "Main" is the first enabled camera, in creation order, whose m_IsMain is set.

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/math/MathTypes.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class CommandBuffer;
class RenderTexture;
class Shader;

enum class CameraClearFlags { SOLID_COLOR, DEPTH, NOTHING };
FORGE_ENUM_NAMES(CameraClearFlags, SOLID_COLOR, DEPTH, NOTHING)

// Where a command list runs within a camera's drawing.
enum class CameraEvent { BEFORE_FORWARD_OPAQUE, AFTER_FORWARD_OPAQUE, BEFORE_FORWARD_ALPHA, AFTER_FORWARD_ALPHA, BEFORE_IMAGE_EFFECTS, AFTER_EVERYTHING };

// Bits of Camera::m_DepthTextureMode.
namespace DepthTextureMode {
constexpr int NONE = 0;
// The depth of the opaque objects, as the global texture "_CameraDepthTexture".
constexpr int DEPTH = 1;
} // namespace DepthTextureMode

class Camera : public Component {
    FORGE_OBJECT_TYPE(Camera, Component)
public:
    float m_FieldOfView = 60.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5.0f;
    float m_NearClipPlane = 0.3f;
    float m_FarClipPlane = 1000.0f;
    float m_Depth = 0.0f;
    LayerMaskValue m_CullingMask{LayerMask::c_Everything};
    CameraClearFlags m_ClearFlags = CameraClearFlags::SOLID_COLOR;
    Color m_BackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool m_IsMain = false;
    int m_DepthTextureMode = DepthTextureMode::NONE;
    // Draw the picture with 4x multisampling where the device offers it.
    bool m_AllowMsaa = true;
    // Without multisampling: smooth the edges of the finished picture as it goes onto the
    // screen (FXAA), the interface left sharp. Most of what multisampling gives for a small part
    // of its cost where every sample is shaded (software renderers). Read from the first camera
    // drawing to the screen, like m_AllowMsaa.
    bool m_Fxaa = false;

    // The main camera, or nullptr.
    static Camera* GetMain();
    // Every enabled camera in drawing order (depth, then creation).
    static std::vector<Camera*> GetAllCameras();

    float GetAspect() const;
    void SetAspect(float _Aspect) { m_AspectOverride = _Aspect; }
    void ResetAspect() { m_AspectOverride.reset(); }
    // The target texture's size, or the screen's.
    int GetPixelWidth() const;
    int GetPixelHeight() const;

    Matrix4x4 GetProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& _Projection) { m_CustomProjection = _Projection; }
    void ResetProjectionMatrix() { m_CustomProjection.reset(); }
    bool HasExplicitProjection() const { return m_CustomProjection.has_value(); }
    // The projection the settings give, explicit matrix or not.
    Matrix4x4 BuildProjectionFromSettings() const;
    Matrix4x4 GetWorldToCameraMatrix() const;
    Matrix4x4 GetCameraToWorldMatrix() const;

    // Pixel x, y (bottom-left origin) and z = distance in front of the camera plane.
    Vector3 WorldToScreenPoint(const Vector3& _World) const;
    // The world point at distance _Screen.z in front of the camera plane that projects to the
    // pixel (_Screen.x, _Screen.y).
    Vector3 ScreenToWorldPoint(const Vector3& _Screen) const;
    // As the two above with x and y in 0..1 across the picture.
    Vector3 WorldToViewportPoint(const Vector3& _World) const;
    Vector3 ViewportToWorldPoint(const Vector3& _Viewport) const;

    const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return m_TargetTexture; }
    // Draws into the texture instead of the screen (nullptr: the screen again).
    void SetTargetTexture(std::shared_ptr<RenderTexture> _Target) { m_TargetTexture = std::move(_Target); }

    void AddCommandBuffer(CameraEvent _Event, std::shared_ptr<CommandBuffer> _Buffer);
    void RemoveCommandBuffer(CameraEvent _Event, const std::shared_ptr<CommandBuffer>& _Buffer);
    void RemoveCommandBuffers(CameraEvent _Event);
    const std::vector<std::shared_ptr<CommandBuffer>>& GetCommandBuffers(CameraEvent _Event) const;

    // Takes the other camera's settings, target, explicit matrices, world placement and layer
    // (not its command lists, and not m_IsMain).
    void CopyFrom(const Camera& _Other);
    // Draws this camera now (also while it is disabled), into its target; nothing in headless
    // runs. With a replacement shader, every renderer is drawn by its pass 0, or, when it has a
    // second pass, what is transparent (a queue from TRANSPARENT on) by pass 1: what is solid
    // may then skip the work only see-through things need.
    void Render();
    void RenderWithShader(const Shader* _Replacement);

private:
    std::optional<Matrix4x4> m_CustomProjection;
    std::optional<float> m_AspectOverride;
    std::shared_ptr<RenderTexture> m_TargetTexture;
    std::map<CameraEvent, std::vector<std::shared_ptr<CommandBuffer>>> m_CommandBuffers;
};

} // namespace Engine
