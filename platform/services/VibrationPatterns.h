#pragma once
// How a phone's motor plays each haptic pattern: milliseconds on, off, on, ... (the Vibration
// API's form), from the data file assets/Haptics.json, which names every HapticType:
//
//   { "LIGHT_IMPACT": [8], "SUCCESS": [20, 60, 30], ... }
//
// A missing pattern, an unknown name or a duration that is not a whole number from 1 to 1000
// is an AssetError naming the file and the field.

#include "platform/services/Haptics.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Engine {

class VibrationPatterns {
public:
    static constexpr int c_LongestMilliseconds = 1000;

    // _File is relative to _AssetsDirectory (and named so in errors).
    static VibrationPatterns Load(const std::filesystem::path& _AssetsDirectory, const std::string& _File);
    static VibrationPatterns Parse(const std::string& _Text, const std::string& _File);

    const std::vector<int>& Get(HapticType _Type) const { return m_Patterns.at(_Type); }

private:
    std::map<HapticType, std::vector<int>> m_Patterns;
};

} // namespace Engine
