/*
 * Binds the records of an animator controller to the field names of its asset file, looks up
 * states and parameters by name, and checks a controller after it is read. Load reads the record
 * and then runs Validate, which uses the same lookups, so in a controller that Load returns, the
 * default state and the names used by transitions and conditions all resolve to an index.
 */
#include "platform/animation/AnimatorController.h"
#include "platform/assets/Fields.h"

#include <set>

namespace Engine {

FORGE_DEFINE_TYPE(AnimatorParameter)
FORGE_DEFINE_TYPE(AnimatorCondition)
FORGE_DEFINE_TYPE(AnimatorTransition)
FORGE_DEFINE_TYPE(AnimatorState)
FORGE_DEFINE_TYPE(AnimatorController)

void AnimatorParameter::DeclareFields(Fields<AnimatorParameter>& _Fields)
{
    // The strings here and in the functions below are the keys asset files use, so renaming one
    // means changing the files too; the C++ member can be renamed on its own.
    _Fields.Add("m_Name", &AnimatorParameter::m_Name);
    _Fields.Add("m_Type", &AnimatorParameter::m_Type);
    _Fields.Add("m_Default", &AnimatorParameter::m_Default);
}

void AnimatorCondition::DeclareFields(Fields<AnimatorCondition>& _Fields)
{
    _Fields.Add("m_Parameter", &AnimatorCondition::m_Parameter);
    _Fields.Add("m_Mode", &AnimatorCondition::m_Mode);
}

void AnimatorTransition::DeclareFields(Fields<AnimatorTransition>& _Fields)
{
    _Fields.Add("m_To", &AnimatorTransition::m_To);
    _Fields.Add("m_Conditions", &AnimatorTransition::m_Conditions);
    _Fields.Add("m_HasExitTime", &AnimatorTransition::m_HasExitTime);
    _Fields.Add("m_ExitTime", &AnimatorTransition::m_ExitTime);
    _Fields.Add("m_Duration", &AnimatorTransition::m_Duration);
}

void AnimatorState::DeclareFields(Fields<AnimatorState>& _Fields)
{
    _Fields.Add("m_Name", &AnimatorState::m_Name);
    _Fields.Add("m_Clip", &AnimatorState::m_Clip);
    _Fields.Add("m_Speed", &AnimatorState::m_Speed);
    _Fields.Add("m_WriteDefaults", &AnimatorState::m_WriteDefaults);
    _Fields.Add("m_Transitions", &AnimatorState::m_Transitions);
}

void AnimatorController::DeclareFields(Fields<AnimatorController>& _Fields)
{
    _Fields.Add("m_Parameters", &AnimatorController::m_Parameters);
    _Fields.Add("m_States", &AnimatorController::m_States);
    _Fields.Add("m_DefaultState", &AnimatorController::m_DefaultState);
    _Fields.Add("m_AnyStateTransitions", &AnimatorController::m_AnyStateTransitions);
}

// Scans in list order and returns the index of the first exact, case-sensitive match. Validate
// refuses duplicate names, so in a checked controller the first match is the only one.
int AnimatorController::FindState(const std::string& _Name) const
{
    for (size_t i = 0; i < m_States.size(); ++i) {
        if (m_States[i].m_Name == _Name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(const std::string& _Name) const
{
    for (size_t i = 0; i < m_Parameters.size(); ++i) {
        if (m_Parameters[i].m_Name == _Name) return static_cast<int>(i);
    }
    return -1;
}

// An empty m_DefaultState means the first state. A name that no state has gives -1, as an empty
// state list does, and Validate relies on that result.
int AnimatorController::GetDefaultState() const
{
    if (m_States.empty()) return -1;
    return m_DefaultState.empty() ? 0 : FindState(m_DefaultState);
}

// Throws at the first problem found, so a file with several mistakes reports them one at a time.
// Names are checked before references, because a lookup by name means little until names are
// present and unique.
void AnimatorController::Validate(const std::string& _File) const
{
    // Generic because parameters and states are different types that share only m_Name.
    auto checkNames = [&](const auto& _List, const std::string& _Field, const std::string& _What) {
        std::set<std::string> seen;
        for (size_t i = 0; i < _List.size(); ++i) {
            const std::string where = _Field + LoadContext::ElementStep(i) + ".m_Name";
            if (_List[i].m_Name.empty()) throw AssetError(_File, where, "a " + _What + " needs a name");
            // insert reports false in second when the name is already in the set, so the error
            // points at the later of the two entries.
            if (!seen.insert(_List[i].m_Name).second) throw AssetError(_File, where, "two " + _What + "s are named \"" + _List[i].m_Name + "\"");
        }
    };
    checkNames(m_Parameters, "m_Parameters", "parameter");
    checkNames(m_States, "m_States", "state");
    if (m_States.empty()) throw AssetError(_File, "m_States", "a controller needs at least one state");
    // The list is known to hold a state by now, so a negative result can only mean that
    // m_DefaultState names none.
    if (GetDefaultState() < 0) throw AssetError(_File, "m_DefaultState", "no state named \"" + m_DefaultState + "\"");

    auto checkTransitions = [&](const std::vector<AnimatorTransition>& _Transitions, const std::string& _Field) {
        for (size_t i = 0; i < _Transitions.size(); ++i) {
            const AnimatorTransition& transition = _Transitions[i];
            const std::string where = _Field + LoadContext::ElementStep(i);
            // An empty m_To is refused here as well, since no state may have an empty name.
            if (FindState(transition.m_To) < 0) throw AssetError(_File, where + ".m_To", "no state named \"" + transition.m_To + "\"");
            if (transition.m_Duration < 0.0f) throw AssetError(_File, where + ".m_Duration", "a duration cannot be negative");
            for (size_t c = 0; c < transition.m_Conditions.size(); ++c) {
                const AnimatorCondition& condition = transition.m_Conditions[c];
                const std::string at = where + ".m_Conditions[" + std::to_string(c) + "]";
                const int parameter = FindParameter(condition.m_Parameter);
                if (parameter < 0) throw AssetError(_File, at + ".m_Parameter", "no parameter named \"" + condition.m_Parameter + "\"");
                // The index is known not to be negative here, which the cast to size_t needs.
                if (condition.m_Mode == ConditionMode::IF_NOT && m_Parameters[static_cast<size_t>(parameter)].m_Type == ParameterType::TRIGGER) {
                    throw AssetError(_File, at + ".m_Mode", "a trigger can only be tested with IF");
                }
            }
        }
    };
    checkTransitions(m_AnyStateTransitions, "m_AnyStateTransitions");
    // The index goes into the field path, so an error in the second state's transitions starts
    // with m_States[1].m_Transitions.
    for (size_t i = 0; i < m_States.size(); ++i) checkTransitions(m_States[i].m_Transitions, "m_States[" + std::to_string(i) + "].m_Transitions");
}

std::shared_ptr<AnimatorController> AnimatorController::Load(AssetDatabase& _Assets, const std::string& _Path)
{
    // Normalized once, so that reading and validation errors name the file the same way.
    const std::string file = _Assets.Normalize(_Path);
    auto controller = LoadRecordAsset<AnimatorController>(_Assets, file);
    controller->Validate(file);
    return controller;
}

} // namespace Engine
