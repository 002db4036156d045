#pragma once
// An animator controller (an asset, e.g. "Animations/Chest.json"): named parameters, named
// states that play clips, and transitions between states driven by the parameters.
//
//   {
//     "m_Parameters": [{"m_Name": "Open", "m_Type": "BOOL"}],
//     "m_States": [
//       {"m_Name": "Closed"},
//       {"m_Name": "Open", "m_Clip": "@Animations/ChestLidOpen",
//        "m_Transitions": [{"m_To": "Closed", "m_Conditions": [{"m_Parameter": "Open", "m_Mode": "IF_NOT"}]}]}
//     ],
//     "m_AnyStateTransitions": [
//       {"m_To": "Open", "m_Conditions": [{"m_Parameter": "Open"}], "m_Duration": 0.2}
//     ]
//   }
//
// The first state (or m_DefaultState) plays first. Each animator step, the transitions from any
// state (never to the state already playing) and then those of the current state are tried in
// order; the first whose conditions all hold, and whose exit time has come when it has one,
// is taken. A trigger stays set until a transition that tests it is taken (or it is reset).
// m_ExitTime is in plays of the state's clip (1 = the end of the first play; a state without a
// clip counts as one second long). m_Duration (seconds) cross-fades from the pose at the
// moment of the transition; no other transition is taken during the fade.
//
// A state writes every property that any clip of the controller animates: from its own clip,
// or the object's pose from before the animator first played (m_WriteDefaults, the default),
// or, with m_WriteDefaults false, the value the property has at that moment.

#include "platform/animation/AnimationClip.h"
#include "platform/core/TypeInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class ParameterType { BOOL, TRIGGER };
FORGE_ENUM_NAMES(ParameterType, BOOL, TRIGGER)

// IF: the bool is true or the trigger is set; IF_NOT: the bool is false.
enum class ConditionMode { IF, IF_NOT };
FORGE_ENUM_NAMES(ConditionMode, IF, IF_NOT)

struct AnimatorParameter {
    FORGE_RECORD_TYPE(AnimatorParameter)
public:
    std::string m_Name;
    ParameterType m_Type = ParameterType::BOOL;
    bool m_Default = false;
};

struct AnimatorCondition {
    FORGE_RECORD_TYPE(AnimatorCondition)
public:
    std::string m_Parameter;
    ConditionMode m_Mode = ConditionMode::IF;
};

struct AnimatorTransition {
    FORGE_RECORD_TYPE(AnimatorTransition)
public:
    std::string m_To;
    std::vector<AnimatorCondition> m_Conditions;
    bool m_HasExitTime = false;
    float m_ExitTime = 1.0f;
    float m_Duration = 0.0f;
};

struct AnimatorState {
    FORGE_RECORD_TYPE(AnimatorState)
public:
    std::string m_Name;
    std::shared_ptr<const AnimationClip> m_Clip;
    float m_Speed = 1.0f;
    bool m_WriteDefaults = true;
    std::vector<AnimatorTransition> m_Transitions;
};

struct AnimatorController {
    FORGE_RECORD_TYPE(AnimatorController)
public:
    std::vector<AnimatorParameter> m_Parameters;
    std::vector<AnimatorState> m_States;
    std::string m_DefaultState;
    std::vector<AnimatorTransition> m_AnyStateTransitions;

    // -1 when there is none of that name.
    int FindState(const std::string& _Name) const;
    int FindParameter(const std::string& _Name) const;
    int GetDefaultState() const;

    // Checks that every name used refers to something; throws AssetError naming _File and the
    // field otherwise.
    void Validate(const std::string& _File) const;
    // Loads and checks a controller file (the asset loader of this type).
    static std::shared_ptr<AnimatorController> Load(class AssetDatabase& _Assets, const std::string& _Path);
};

} // namespace Engine
