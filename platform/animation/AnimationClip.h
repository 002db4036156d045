#pragma once
// An animation clip (an asset, e.g. "Animations/BladeSpin.json"): keyframed local position,
// rotation or scale of named objects below the animator's object.
//
//   {
//     "m_Loop": true,
//     "m_Length": 0.5,
//     "m_Tracks": [
//       {"m_Path": "Blade", "m_Property": "ROTATION", "m_Z": {"linear": [0, 0, 0.5, 360]}}
//     ]
//   }
//
// m_Path names a descendant by names separated by '/' ("" is the animator's own object).
// Each axis is a curve (see AnimationCurve for the forms); rotations are Euler angles in
// degrees, so a turn may go past 360. An axis without keys keeps the object's own value.
// m_Length 0 means the time of the last key.

#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"

#include <string>
#include <vector>

namespace Engine {

enum class ClipProperty { POSITION, ROTATION, SCALE };
FORGE_ENUM_NAMES(ClipProperty, POSITION, ROTATION, SCALE)

struct ClipTrack {
    FORGE_RECORD_TYPE(ClipTrack)
public:
    std::string m_Path;
    ClipProperty m_Property = ClipProperty::POSITION;
    AnimationCurve m_X;
    AnimationCurve m_Y;
    AnimationCurve m_Z;
};

struct AnimationClip {
    FORGE_RECORD_TYPE(AnimationClip)
public:
    float m_Length = 0.0f;
    bool m_Loop = false;
    std::vector<ClipTrack> m_Tracks;

    // m_Length, or the last key's time when it is 0.
    float GetLength() const;
};

} // namespace Engine
