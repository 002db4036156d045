/*
 * Declares the asset fields of clips and their tracks, and works out how long a clip lasts.
 */
#include "platform/animation/AnimationClip.h"
#include "platform/assets/Fields.h"

#include <algorithm>

namespace Engine {

FORGE_DEFINE_TYPE(ClipTrack)
FORGE_DEFINE_TYPE(AnimationClip)

void ClipTrack::DeclareFields(Fields<ClipTrack>& _Fields)
{
    // These strings are the keys used in the clip's JSON, so renaming one breaks existing assets.
    _Fields.Add("m_Path", &ClipTrack::m_Path);
    _Fields.Add("m_Property", &ClipTrack::m_Property);
    _Fields.Add("m_X", &ClipTrack::m_X);
    _Fields.Add("m_Y", &ClipTrack::m_Y);
    _Fields.Add("m_Z", &ClipTrack::m_Z);
}

void AnimationClip::DeclareFields(Fields<AnimationClip>& _Fields)
{
    _Fields.Add("m_Length", &AnimationClip::m_Length);
    _Fields.Add("m_Loop", &AnimationClip::m_Loop);
    _Fields.Add("m_Tracks", &AnimationClip::m_Tracks);
}

float AnimationClip::GetLength() const
{
    if (m_Length > 0.0f) return m_Length;
    float last = 0.0f;
    for (const ClipTrack& track : m_Tracks) {
        for (const AnimationCurve* curve : {&track.m_X, &track.m_Y, &track.m_Z}) {
            // Reading the last key relies on keys being in time order. Curves ending at 0.5 and
            // 0.8 give 0.8; a clip without keys gives 0.
            if (curve->Length() > 0) last = std::max(last, curve->GetKeys().back().time);
        }
    }
    return last;
}

} // namespace Engine
