/*
 * Declares the fields of the sound bank's records and reports bad designer values against the
 * field that holds them. Each entry checks its own values, while the bank checks what only the
 * whole list can show, that no name occurs twice. Find looks a name up by walking the list in
 * order.
 */
#include "platform/audio/SoundBank.h"
#include "platform/assets/Fields.h"

#include <cmath>
#include <set>

namespace Engine {

FORGE_DEFINE_TYPE(SoundEntry)
FORGE_DEFINE_TYPE(SoundBank)

void SoundEntry::DeclareFields(Fields<SoundEntry>& _Fields)
{
    _Fields.Add("m_Name", &SoundEntry::m_Name);
    _Fields.Add("m_Clip", &SoundEntry::m_Clip);
    _Fields.Add("m_Volume", &SoundEntry::m_Volume);
    _Fields.Add("m_Pitch", &SoundEntry::m_Pitch);
    _Fields.Add("m_MinInterval", &SoundEntry::m_MinInterval);
}

void SoundEntry::CheckLoaded(const LoadContext& _Context) const
{
    if (m_Name.empty()) _Context.FailField("m_Name", "every sound needs the name code plays it by");
    if (m_Clip.empty()) _Context.FailField("m_Clip", "expected the sound's file, such as \"Sounds/" + m_Name + ".ogg\"");
    if (!m_Clip.ends_with(".ogg")) _Context.FailField("m_Clip", "expected an Ogg Vorbis file (.ogg), got \"" + m_Clip + "\"");
    bool exists = false;
    // An AssetError from the lookup itself is reported again as a problem of m_Clip, so the
    // designer sees which field to correct.
    try {
        exists = _Context.GetAssets().Exists(m_Clip);
    } catch (const AssetError& error) {
        _Context.FailField("m_Clip", error.what());
    }
    if (!exists) _Context.FailField("m_Clip", "no file " + m_Clip + " below the assets");
    // The range is tested in the negative so that NaN, which fails every ordered comparison, is
    // refused too; the checks of each pitch factor and of the interval do the same.
    if (!(m_Volume > 0.0f && m_Volume <= c_MaxVolume)) {
        _Context.FailField("m_Volume", "expected a factor above 0 and at most " + std::to_string(c_MaxVolume) + ", got " + std::to_string(m_Volume));
    }
    for (float pitch : {m_Pitch.x, m_Pitch.y}) {
        if (!(pitch >= c_MinPitch && pitch <= c_MaxPitch)) {
            _Context.FailField("m_Pitch", "expected factors within 0.125..8 (1 plays the clip as made), got " + std::to_string(pitch));
        }
    }
    // Equal ends are allowed and fix the pitch, as the default of 1 and 1 does.
    if (m_Pitch.x > m_Pitch.y) _Context.FailField("m_Pitch", "expected [lowest, highest], got the highest first");
    if (!(m_MinInterval >= 0.0f && std::isfinite(m_MinInterval))) _Context.FailField("m_MinInterval", "expected seconds, 0 or more");
}

void SoundBank::DeclareFields(Fields<SoundBank>& _Fields) { _Fields.Add("m_Sounds", &SoundBank::m_Sounds); }

// The result points into m_Sounds, so it must not be kept across a change to that list.
const SoundEntry* SoundBank::Find(const std::string& _Name) const
{
    for (const SoundEntry& entry : m_Sounds) {
        if (entry.m_Name == _Name) return &entry;
    }
    return nullptr;
}

void SoundBank::CheckLoaded(const LoadContext& _Context) const
{
    std::set<std::string> names;
    for (const SoundEntry& entry : m_Sounds) {
        // The insert reports false when the name is already in the set, so the second of two equal
        // names triggers the error.
        if (!names.insert(entry.m_Name).second) _Context.FailField("m_Sounds", "two sounds are named \"" + entry.m_Name + "\"");
    }
}

} // namespace Engine
