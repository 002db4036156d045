#pragma once
// The game's sounds by name, a data file ("Sounds/SoundBank.json"):
//
//   {"m_Sounds": [
//     {"m_Name": "HammerHit", "m_Clip": "Sounds/HammerHit.ogg", "m_Volume": 0.8,
//      "m_Pitch": [0.96, 1.04], "m_MinInterval": 0.05}
//   ]}
//
// Code plays a sound by its name; the designer decides what it is: the clip, its loudness, how
// much its pitch varies from play to play (a random factor within m_Pitch), and how close two
// plays of it may come (a play sooner than m_MinInterval seconds after the last is left out, so
// a burst of hits does not pile up into noise).

#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <string>
#include <vector>

namespace Engine {

class LoadContext;

struct SoundEntry {
    FORGE_RECORD_TYPE(SoundEntry)
public:
    static constexpr float c_MaxVolume = 4.0f;
    static constexpr float c_MinPitch = 0.125f;
    static constexpr float c_MaxPitch = 8.0f;

    std::string m_Name;
    std::string m_Clip; // an Ogg Vorbis file below the assets
    float m_Volume = 1.0f;
    Vector2 m_Pitch{1.0f, 1.0f};
    float m_MinInterval = 0.0f;

    void CheckLoaded(const LoadContext& _Context) const;
};

struct SoundBank {
    FORGE_RECORD_TYPE(SoundBank)
public:
    static constexpr const char* c_Path = "Sounds/SoundBank.json";

    std::vector<SoundEntry> m_Sounds;

    // The entry named _Name, or nullptr.
    const SoundEntry* Find(const std::string& _Name) const;
    void CheckLoaded(const LoadContext& _Context) const;
};

} // namespace Engine
