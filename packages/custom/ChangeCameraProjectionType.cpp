/*
 * Moves the cameras from one projection to another over several frames. ToOrtho and ToPersp both
 * enter ChangeProjection, which stops the running blend, converts the value and starts one of two
 * sequences: BlendSize when the type stays the same, BlendMatrix when it changes. m_IsOrtho holds
 * the type last asked for, not the one on screen, and BlendMatrix relies on it being updated
 * before it starts. Both sequences finish by writing the exact target settings and then call the
 * callback. Start must have run before the first change.
 */
#include "packages/custom/ChangeCameraProjectionType.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Elementary.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace CustomPackages {

FORGE_DEFINE_TYPE(ChangeCameraProjectionType)

void ChangeCameraProjectionType::DeclareFields(Fields<ChangeCameraProjectionType>& _Fields)
{
    _Fields.Add("m_Camera", &ChangeCameraProjectionType::m_Camera);
    _Fields.Add("m_FrontCamera", &ChangeCameraProjectionType::m_FrontCamera);
    _Fields.Add("m_TransitionDuration", &ChangeCameraProjectionType::m_TransitionDuration);
    _Fields.Add("m_ToPerspTransitionCurve", &ChangeCameraProjectionType::m_ToPerspTransitionCurve);
    _Fields.Add("m_Near", &ChangeCameraProjectionType::m_Near);
    _Fields.Add("m_Far", &ChangeCameraProjectionType::m_Far);
    _Fields.Add("m_SwordFar", &ChangeCameraProjectionType::m_SwordFar);
    _Fields.Add("m_ToOrthoTransitionCurve", &ChangeCameraProjectionType::m_ToOrthoTransitionCurve);
}

void ChangeCameraProjectionType::Start()
{
    m_Aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    // The first change compares against this; without the camera's real starting type
    // ChangeProjection could pick the wrong sequence.
    m_IsOrtho = m_Camera->m_Orthographic;
}

void ChangeCameraProjectionType::ToOrtho(float _OrthoSize, std::function<void()> _OnEnded)
{
    ChangeProjection(true, _OrthoSize, std::move(_OnEnded));
}

void ChangeCameraProjectionType::ToPersp(float _NewFOV, std::function<void()> _OnEnded)
{
    ChangeProjection(false, _NewFOV, std::move(_OnEnded));
}

float ChangeCameraProjectionType::ToVertical(float _Value, float _Aspect)
{
    return 2.0f * Mathf::Atan(Mathf::Tan(_Value * c_DegToRad * 0.5f) / _Aspect) * c_RadToDeg;
}

void ChangeCameraProjectionType::ForBothCameras(const std::function<void(Camera&)>& _Change)
{
    _Change(*m_Camera);
    if (m_FrontCamera) _Change(*m_FrontCamera);
}

void ChangeCameraProjectionType::ChangeProjection(bool _ToOrtho, float _Value, std::function<void()> _OnEnded)
{
    Log::Debug(std::string("Camera projection from ") + (m_IsOrtho ? "ortho" : "persp") + (_ToOrtho ? " to ortho" : " to persp"));
    // Kept before m_IsOrtho is overwritten, since the choice of sequence below needs the old type.
    const bool wasOrtho = m_IsOrtho;
    m_IsOrtho = _ToOrtho;
    // Two blends at once would both write to the cameras. A stopped blend does not reach its
    // callback, so interrupting one drops its _OnEnded.
    StopAllSequences();

    Camera* main = Camera::GetMain();
    const float value = ToVertical(_Value, main ? main->GetAspect() : m_Camera->GetAspect());
    if (m_SwordFarRule && m_SwordFarRule()) m_Far = m_SwordFar;

    if (wasOrtho == _ToOrtho) {
        StartSequence(BlendSize(_ToOrtho, value, std::move(_OnEnded)));
        return;
    }
    const Matrix4x4 target = _ToOrtho ? glm::ortho(-value * m_Aspect, value * m_Aspect, -value, value, m_Near, m_Far)
                                      : Perspective(value * c_DegToRad, m_Aspect, m_Near, m_Far);
    StartSequence(BlendMatrix(target, value, std::move(_OnEnded)));
}

Sequence ChangeCameraProjectionType::BlendSize(bool _Ortho, float _Target, std::function<void()> _OnEnded)
{
    const float from = _Ortho ? m_Camera->m_OrthographicSize : m_Camera->m_FieldOfView;
    // The planes too: a change within one type is where a new far plane takes effect.
    ForBothCameras([&](Camera& _Camera) {
        _Camera.m_NearClipPlane = m_Near;
        _Camera.m_FarClipPlane = m_Far;
    });
    // With a duration of 0.5 and frames of 0.2 seconds t runs 0.4, 0.8, 1.2: the last step
    // overshoots, so the exact target is written after the loop.
    for (float t = 0.0f; t < 1.0f;) {
        t += Time::DeltaTime() / m_TransitionDuration;
        const float value = Mathf::Lerp(from, _Target, t);
        ForBothCameras([&](Camera& _Camera) { (_Ortho ? _Camera.m_OrthographicSize : _Camera.m_FieldOfView) = value; });
        co_await NextFrame();
    }
    ForBothCameras([&](Camera& _Camera) { (_Ortho ? _Camera.m_OrthographicSize : _Camera.m_FieldOfView) = _Target; });
    if (_OnEnded) _OnEnded();
}

// The target and the callback are taken by value because the sequence lives on across its waits,
// after the caller's own variables are gone.
Sequence ChangeCameraProjectionType::BlendMatrix(Matrix4x4 _Target, float _Value, std::function<void()> _OnEnded)
{
    const Matrix4x4 from = m_Camera->GetProjectionMatrix();
    const AnimationCurve& curve = m_IsOrtho ? m_ToOrthoTransitionCurve : m_ToPerspTransitionCurve;
    for (float t = 0.0f; t < 1.0f;) {
        t += Time::DeltaTime() / m_TransitionDuration;
        // A curve that rises above 1 or dips below 0 is held at the end matrices instead of going
        // past them.
        const float k = Mathf::Clamp01(curve.Evaluate(t));
        Matrix4x4 blended;
        for (int column = 0; column < 4; ++column) blended[column] = from[column] + (_Target[column] - from[column]) * k;
        ForBothCameras([&](Camera& _Camera) { _Camera.SetProjectionMatrix(blended); });
        co_await NextFrame();
    }
    const bool ortho = m_IsOrtho;
    ForBothCameras([&](Camera& _Camera) {
        _Camera.m_Orthographic = ortho;
        (ortho ? _Camera.m_OrthographicSize : _Camera.m_FieldOfView) = _Value;
        // The settings now give the target matrix exactly; the cameras go back to them, so that
        // a later change of size or field of view (and a new screen shape) still shows.
        _Camera.m_NearClipPlane = m_Near;
        _Camera.m_FarClipPlane = m_Far;
        _Camera.ResetProjectionMatrix();
    });
    if (_OnEnded) _OnEnded();
}

} // namespace CustomPackages
