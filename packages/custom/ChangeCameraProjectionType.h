#pragma once
// ChangeCameraProjectionType: blends a camera (and a second one kept identical) between
// perspective and orthographic projection. A change within the same type blends the field of
// view or the orthographic size linearly; a change of type blends the 16 projection matrix
// elements along a designer curve. Projection values are given as horizontal values and
// converted to vertical ones for the camera's aspect.

#include "packages/custom/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"

#include <functional>
#include <utility>

namespace Engine {
class Camera;
} // namespace Engine

namespace CustomPackages {

class ChangeCameraProjectionType : public Component {
    FORGE_OBJECT_TYPE(ChangeCameraProjectionType, Component)
public:
    static constexpr float c_DegToRad = 0.017453292f;
    static constexpr float c_RadToDeg = 57.29578f;

    Ref<Camera> m_Camera;
    Ref<Camera> m_FrontCamera;
    float m_TransitionDuration = 0.0f;
    AnimationCurve m_ToPerspTransitionCurve;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    float m_SwordFar = 1000.0f;
    AnimationCurve m_ToOrthoTransitionCurve;
    float m_Aspect = 1.0f;
    bool m_IsOrtho = false;

    void Start() override;
    void ToOrtho(float _OrthoSize, std::function<void()> _OnEnded = {});
    void ToPersp(float _NewFOV, std::function<void()> _OnEnded = {});

    // Decides, at each change, whether the far plane switches to m_SwordFar (for good). The game
    // sets it; without one the far plane stays as it is.
    void SetSwordFarRule(std::function<bool()> _Rule) { m_SwordFarRule = std::move(_Rule); }
    // 2 atan(tan(value / 2) / aspect), in degrees.
    static float ToVertical(float _Value, float _Aspect);

private:
    void ChangeProjection(bool _ToOrtho, float _Value, std::function<void()> _OnEnded);
    Sequence BlendSize(bool _Ortho, float _Target, std::function<void()> _OnEnded);
    Sequence BlendMatrix(Matrix4x4 _Target, float _Value, std::function<void()> _OnEnded);
    void ForBothCameras(const std::function<void(Camera&)>& _Change);

    std::function<bool()> m_SwordFarRule;
};

} // namespace CustomPackages
