/*
 * Runs a controller's state machine and writes the resulting pose into the transforms. Prepare
 * turns the controller into flat tables: one value per parameter, one binding per animated
 * property and, for each state, the track that drives each binding. The setters and Play change
 * only values and state; transforms are written in Step, which advances the clocks, tries
 * transitions, poses and then measures motion. Code that indexes these tables needs Prepare to
 * have run for the current controller.
 */
#include "platform/animation/Animator.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Installed.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"

#include <cmath>

namespace Engine {

FORGE_DEFINE_TYPE(Animator)

void Animator::DeclareFields(Fields<Animator>& _Fields)
{
    _Fields.Add("m_Controller", &Animator::m_Controller);
    _Fields.Add("m_Speed", &Animator::m_Speed);
}

void Animator::OnEnable() { Installed<AnimationSystem>::Get().Add(*this); }

// Only leaves the step list: state, time and parameter values stay, so enabling again with the
// same controller goes on from there.
void Animator::OnDisable() { Installed<AnimationSystem>::Get().Remove(*this); }

void Animator::Prepare()
{
    if (m_Prepared == m_Controller.get()) return;
    m_Prepared = m_Controller.get();
    // Keeps the prepared controller alive. Otherwise a new one could be allocated at the freed
    // address and pass the pointer test above as already prepared.
    m_PreparedHold = m_Controller;
    m_Values.clear();
    m_Bindings.clear();
    m_StateTracks.clear();
    m_State = -1;
    m_Time = 0.0f;
    m_Fading = false;
    if (!m_Controller) return;

    // Values share the index of m_Parameters. Triggers start unset even when m_Default is true.
    for (const AnimatorParameter& parameter : m_Controller->m_Parameters) m_Values.push_back(parameter.m_Type == ParameterType::BOOL && parameter.m_Default);
    // One binding per (path, property) that any state's clip animates, with the pose it has now.
    for (const AnimatorState& state : m_Controller->m_States) {
        std::vector<int> tracks;
        if (state.m_Clip) {
            for (const ClipTrack& track : state.m_Clip->m_Tracks) {
                int index = -1;
                for (size_t i = 0; i < m_Bindings.size(); ++i) {
                    if (m_Bindings[i].path == track.m_Path && m_Bindings[i].property == track.m_Property) index = static_cast<int>(i);
                }
                if (index < 0) {
                    Binding binding;
                    binding.path = track.m_Path;
                    binding.property = track.m_Property;
                    Transform* target = track.m_Path.empty() ? GetTransform() : GetTransform()->Find(track.m_Path);
                    if (target) {
                        binding.target = target;
                        // Read before this controller has written anything, because ApplyPose
                        // falls back to these values for axes without keys and states without a
                        // track.
                        binding.restRotation = target->GetLocalRotation();
                        binding.rest = track.m_Property == ClipProperty::POSITION ? target->GetLocalPosition()
                                     : track.m_Property == ClipProperty::SCALE  ? target->GetLocalScale()
                                                                                 : target->GetLocalEulerAngles();
                    } else {
                        Log::Warning("Animator on " + GetName() + ": no object \"" + track.m_Path + "\" to animate");
                    }
                    // A binding without a target is stored too, so the same missing path and
                    // property is warned about once per preparation, and ApplyPose skips it.
                    index = static_cast<int>(m_Bindings.size());
                    m_Bindings.push_back(binding);
                }
                tracks.resize(m_Bindings.size(), -1);
                // The pointer difference is the track's index within its clip. If a clip has two
                // tracks for one path and property, the later one wins.
                tracks[static_cast<size_t>(index)] = static_cast<int>(&track - state.m_Clip->m_Tracks.data());
            }
        }
        m_StateTracks.push_back(std::move(tracks));
    }
    // Earlier states were sized before later ones added bindings. If the first clip turns A and
    // the second turns A and moves B, the lists end as {0, -1} and {0, 1}.
    for (auto& tracks : m_StateTracks) tracks.resize(m_Bindings.size(), -1);
    m_State = m_Controller->GetDefaultState();
}

// Matches name and type together: asking for a bool as a trigger warns and returns -1, just as an
// unknown name does.
int Animator::FindParameter(const std::string& _Name, ParameterType _Type, const char* _Call) const
{
    const int index = m_Controller ? m_Controller->FindParameter(_Name) : -1;
    if (index < 0 || m_Controller->m_Parameters[static_cast<size_t>(index)].m_Type != _Type) {
        Log::Warning("Animator on " + GetName() + ": " + _Call + "(\"" + _Name + "\"): the controller has no " +
                     (_Type == ParameterType::BOOL ? "bool" : "trigger") + " parameter of that name");
        return -1;
    }
    return index;
}

void Animator::SetBool(const std::string& _Name, bool _Value)
{
    // Must come before the write: Prepare resets all values, so a value set ahead of the first
    // step would otherwise be lost in that step.
    Prepare();
    const int index = FindParameter(_Name, ParameterType::BOOL, "SetBool");
    if (index >= 0) m_Values[static_cast<size_t>(index)] = _Value;
}

bool Animator::GetBool(const std::string& _Name) const
{
    // Before the first step m_Values is still empty; preparing here lets the read see the
    // parameter's default.
    if (m_Prepared != m_Controller.get()) const_cast<Animator*>(this)->Prepare();
    const int index = FindParameter(_Name, ParameterType::BOOL, "GetBool");
    return index >= 0 && m_Values[static_cast<size_t>(index)];
}

void Animator::SetTrigger(const std::string& _Name)
{
    Prepare();
    const int index = FindParameter(_Name, ParameterType::TRIGGER, "SetTrigger");
    if (index >= 0) m_Values[static_cast<size_t>(index)] = true;
}

void Animator::ResetTrigger(const std::string& _Name)
{
    Prepare();
    const int index = FindParameter(_Name, ParameterType::TRIGGER, "ResetTrigger");
    if (index >= 0) m_Values[static_cast<size_t>(index)] = false;
}

void Animator::Play(const std::string& _State)
{
    Prepare();
    const int state = m_Controller ? m_Controller->FindState(_State) : -1;
    if (state < 0) {
        Log::Warning("Animator on " + GetName() + ": Play(\"" + _State + "\"): the controller has no state of that name");
        return;
    }
    m_State = state;
    m_Time = 0.0f;
    // Ends a running fade too, so the next step may already take a transition out of this state.
    m_Fading = false;
}

const std::string& Animator::GetCurrentStateName() const
{
    static const std::string none;
    // m_State indexes the prepared controller's states, so after a change of controller it means
    // nothing until Prepare has run.
    if (!m_Controller || m_Prepared != m_Controller.get() || m_State < 0) return none;
    return m_Controller->m_States[static_cast<size_t>(m_State)].m_Name;
}

float Animator::StateLength() const
{
    const AnimatorState& state = m_Controller->m_States[static_cast<size_t>(m_State)];
    const float length = state.m_Clip ? state.m_Clip->GetLength() : 0.0f;
    // A state without a clip, or with one of zero length, counts as one second, which also keeps
    // GetNormalizedTime from dividing by zero.
    return length > 0.0f ? length : 1.0f;
}

float Animator::GetNormalizedTime() const
{
    if (!m_Controller || m_Prepared != m_Controller.get() || m_State < 0) return 0.0f;
    return m_Time / StateLength();
}

bool Animator::ConditionsHold(const AnimatorTransition& _Transition) const
{
    if (_Transition.m_HasExitTime && GetNormalizedTime() < _Transition.m_ExitTime) return false;
    for (const AnimatorCondition& condition : _Transition.m_Conditions) {
        // The index is not tested for -1, so the condition's name must exist in the controller, as
        // Validate requires.
        const bool value = m_Values[static_cast<size_t>(m_Controller->FindParameter(condition.m_Parameter))];
        if (value != (condition.m_Mode == ConditionMode::IF)) return false;
    }
    return true;
}

void Animator::TryTransitions()
{
    for (const AnimatorTransition& transition : m_Controller->m_AnyStateTransitions) {
        // Without the test against m_State, a bool that stays true would restart its target state
        // again and again.
        if (m_Controller->FindState(transition.m_To) != m_State && ConditionsHold(transition)) {
            Take(transition);
            return;
        }
    }
    for (const AnimatorTransition& transition : m_Controller->m_States[static_cast<size_t>(m_State)].m_Transitions) {
        if (ConditionsHold(transition)) {
            Take(transition);
            return;
        }
    }
}

void Animator::Take(const AnimatorTransition& _Transition)
{
    for (const AnimatorCondition& condition : _Transition.m_Conditions) {
        const int index = m_Controller->FindParameter(condition.m_Parameter);
        // Uses up only the triggers this transition tests; other triggers stay set for later
        // transitions, and bools are left alone.
        if (m_Controller->m_Parameters[static_cast<size_t>(index)].m_Type == ParameterType::TRIGGER) m_Values[static_cast<size_t>(index)] = false;
    }
    for (Binding& binding : m_Bindings) {
        const Transform* target = binding.target.Get();
        if (!target) continue;
        // A rotation binding gets its scale here, which goes unused: rotations fade from
        // fromRotation.
        binding.from = binding.property == ClipProperty::POSITION ? target->GetLocalPosition() : target->GetLocalScale();
        binding.fromRotation = target->GetLocalRotation();
    }
    m_State = m_Controller->FindState(_Transition.m_To);
    m_Time = 0.0f;
    // A fade is on only with a duration above zero, so the weight in ApplyPose never divides by
    // zero.
    m_Fading = _Transition.m_Duration > 0.0f;
    m_FadeTime = 0.0f;
    m_FadeDuration = _Transition.m_Duration;
}

void Animator::ApplyPose()
{
    const AnimatorState& state = m_Controller->m_States[static_cast<size_t>(m_State)];
    const AnimationClip* clip = state.m_Clip.get();
    float clipTime = 0.0f;
    if (clip) {
        const float length = clip->GetLength();
        // With a length of 0.5 and m_Time 0.75, a looping clip is read at 0.25 and any other holds
        // its end at 0.5.
        clipTime = length <= 0.0f ? 0.0f : clip->m_Loop ? Mathf::Repeat(m_Time, length) : Mathf::Clamp(m_Time, 0.0f, length);
    }
    const float weight = m_Fading ? Mathf::Clamp01(m_FadeTime / m_FadeDuration) : 1.0f;
    const std::vector<int>& tracks = m_StateTracks[static_cast<size_t>(m_State)];

    for (size_t i = 0; i < m_Bindings.size(); ++i) {
        Binding& binding = m_Bindings[i];
        Transform* target = binding.target.Get();
        if (!target) continue;
        Vector3 value = binding.rest;
        if (tracks[i] >= 0) {
            const ClipTrack& track = clip->m_Tracks[static_cast<size_t>(tracks[i])];
            const AnimationCurve* curves[3] = {&track.m_X, &track.m_Y, &track.m_Z};
            for (int axis = 0; axis < 3; ++axis) {
                if (curves[axis]->Length() > 0) value[axis] = curves[axis]->Evaluate(clipTime);
            }
        } else if (!state.m_WriteDefaults) {
            // Left as it is, or as it was when the fade began.
            if (!m_Fading) continue;
            value = binding.property == ClipProperty::ROTATION ? EulerAngles(binding.fromRotation) : binding.from;
        }
        switch (binding.property) {
        case ClipProperty::POSITION: target->SetLocalPosition(m_Fading ? Lerp(binding.from, value, weight) : value); break;
        case ClipProperty::SCALE: target->SetLocalScale(m_Fading ? Lerp(binding.from, value, weight) : value); break;
        case ClipProperty::ROTATION: {
            // Without a track the stored quaternion is used directly, with no round trip through
            // Euler angles. The fromRotation case occurs only during a fade and holds the object
            // still.
            const Quaternion rotation = tracks[i] >= 0 ? Euler(value) : (state.m_WriteDefaults ? binding.restRotation : binding.fromRotation);
            target->SetLocalRotation(m_Fading ? QuatLerp(binding.fromRotation, rotation, weight) : rotation);
            break;
        }
        }
    }
}

void Animator::MeasureMotion(float _DeltaTime)
{
    const Transform* transform = GetTransform();
    const Vector3 position = transform->GetPosition();
    const Quaternion rotation = transform->GetRotation();
    // The first call only records the placement. A step of zero time keeps the previous
    // velocities.
    if (m_HasPlacement && _DeltaTime > 0.0f) {
        m_Velocity = (position - m_LastPosition) / _DeltaTime;
        Quaternion turn = NormalizeQuat(rotation * Inverse(m_LastRotation));
        // A quaternion and its negative are the same rotation; a positive w picks the shorter way
        // round.
        if (turn.w < 0.0f) turn = -turn;
        const Vector3 axis(turn.x, turn.y, turn.z);
        const float sine = glm::length(axis);
        // The vector part's length is the sine of half the angle and w its cosine. A quarter turn
        // in 0.5 s gives 0.707 for both, so 2 * 0.785 / 0.5 = 3.14 radians per second. A tiny sine
        // has no usable axis and counts as no turn.
        m_AngularVelocity = sine > 1e-9f ? axis / sine * (2.0f * Mathf::Atan2(sine, turn.w) / _DeltaTime) : VectorZero;
    }
    m_LastPosition = position;
    m_LastRotation = rotation;
    m_HasPlacement = true;
}

void Animator::Step(float _DeltaTime)
{
    Prepare();
    if (m_State >= 0) {
        const float advance = _DeltaTime * m_Speed;
        if (m_Fading) {
            m_FadeTime += advance;
            // Cleared before the transitions are tried, so the step that completes a fade can
            // already take the next one.
            if (m_FadeTime >= m_FadeDuration) m_Fading = false;
        }
        // The state's own speed scales its clip but not the fade: with a delta of 0.1, m_Speed 2
        // and state speed 0.5, the fade gains 0.2 and the state 0.1.
        m_Time += advance * m_Controller->m_States[static_cast<size_t>(m_State)].m_Speed;
        if (!m_Fading) TryTransitions();
        ApplyPose();
    }
    // Runs last to include the pose just written, and also without a state, so the velocities
    // follow movement from elsewhere.
    MeasureMotion(_DeltaTime);
}

} // namespace Engine
