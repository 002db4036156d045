#pragma once
// Animator: plays the states of an animator controller (AnimatorController.h) on the objects
// below its own. Game code sets parameters and reads the state; designers author the states,
// clips and transitions in asset files.
//
//   animator->SetBool("Attack", true);
//   animator->SetTrigger("Shoot");
//   animator->Play("BladeRotation");
//
// Animators step once per frame after the sequences resume and before LateUpdate, in creation
// order, with the frame's deltaTime times m_Speed. Names that the controller does not have are
// reported with a warning and otherwise ignored.

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Transform;

class Animator : public Component {
    FORGE_OBJECT_TYPE(Animator, Component)
public:
    const std::shared_ptr<const AnimatorController>& GetController() const { return m_Controller; }

    void SetBool(const std::string& _Name, bool _Value);
    bool GetBool(const std::string& _Name) const;
    void SetTrigger(const std::string& _Name);
    void ResetTrigger(const std::string& _Name);
    // Switches to the state at once (no fade), from its start; posed at the next step.
    void Play(const std::string& _State);

    // Empty without a controller.
    const std::string& GetCurrentStateName() const;
    bool IsInState(const std::string& _State) const { return GetCurrentStateName() == _State; }
    bool IsInTransition() const { return m_Fading; }
    // Time in the current state in plays of its clip (1.5: halfway through the second play).
    float GetNormalizedTime() const;

    // How the animator's object moved over the last step: world metres per second, and an axis
    // scaled by radians per second.
    const Vector3& GetVelocity() const { return m_Velocity; }
    const Vector3& GetAngularVelocity() const { return m_AngularVelocity; }

    // One step of the state machine, then the pose. Called by the frame loop.
    void Step(float _DeltaTime);

    void OnEnable() override;
    void OnDisable() override;

protected:
    std::shared_ptr<const AnimatorController> m_Controller;
    float m_Speed = 1.0f;

private:
    // One animated property of one object, over every clip of the controller.
    struct Binding {
        std::string path;
        ClipProperty property;
        Ref<Transform> target;
        Vector3 rest{0.0f};  // position, scale, or Euler angles of the rest rotation
        Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 from{0.0f};  // the value when the current fade began
        Quaternion fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // Parameters, bindings and the default state for the controller, once per controller.
    void Prepare();
    int FindParameter(const std::string& _Name, ParameterType _Type, const char* _Call) const;
    bool ConditionsHold(const AnimatorTransition& _Transition) const;
    void TryTransitions();
    void Take(const AnimatorTransition& _Transition);
    float StateLength() const;
    void ApplyPose();
    void MeasureMotion(float _DeltaTime);

    const AnimatorController* m_Prepared = nullptr;
    std::shared_ptr<const AnimatorController> m_PreparedHold;
    std::vector<char> m_Values;
    std::vector<Binding> m_Bindings;
    // For each state, the track of its clip that drives each binding (-1 for none).
    std::vector<std::vector<int>> m_StateTracks;
    int m_State = -1;
    float m_Time = 0.0f;
    bool m_Fading = false;
    float m_FadeTime = 0.0f;
    float m_FadeDuration = 0.0f;

    bool m_HasPlacement = false;
    Vector3 m_LastPosition{0.0f};
    Quaternion m_LastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 m_Velocity{0.0f};
    Vector3 m_AngularVelocity{0.0f};
};

} // namespace Engine
