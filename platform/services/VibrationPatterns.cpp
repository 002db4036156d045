/*
 * Turns a JSON file of motor timings into a lookup table by haptic type. Load reads the text and
 * hands it to Parse, which checks each entry as it stores it and then checks that no type was left
 * out. The first problem ends the work with an AssetError, so a caller never receives a partly
 * filled table.
 */
#include "platform/services/VibrationPatterns.h"
#include "platform/assets/JsonText.h"
#include "platform/core/Errors.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Engine {

VibrationPatterns VibrationPatterns::Load(const std::filesystem::path& _AssetsDirectory, const std::string& _File)
{
    std::ifstream in(_AssetsDirectory / _File, std::ios::binary);
    if (!in) throw AssetError(_File, "", "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), _File);
}

VibrationPatterns VibrationPatterns::Parse(const std::string& _Text, const std::string& _File)
{
    nlohmann::json document;
    try {
        document = ParseJsonText(_Text, true);
    } catch (const JsonTextError& error) {
        throw AssetError(_File, error.GetField(), error.what());
    }
    if (!document.is_object()) throw AssetError(_File, "", "expected an object of patterns by haptic name");
    const std::vector<std::string>& names = ForgeEnumNames(HapticType{});
    VibrationPatterns patterns;
    for (const auto& [name, value] : document.items()) {
        const auto known = std::find(names.begin(), names.end(), name);
        if (known == names.end()) throw AssetError(_File, name, "not a haptic pattern's name");
        // The position in the name list serves as the enum value, which holds only while the
        // enumerators count up from 0 in the order of that list.
        const HapticType type = static_cast<HapticType>(known - names.begin());
        if (!value.is_array() || value.empty()) throw AssetError(_File, name, "expected a list of milliseconds, on, off, on, ...");
        std::vector<int>& pattern = patterns.m_Patterns[type];
        for (size_t i = 0; i < value.size(); ++i) {
            const nlohmann::json& step = value[i];
            // The type is tested before the value is read, because reading a number from a string
            // would throw a JSON error without the field's name. So 1 and 1000 pass, while 0, 1001
            // and 12.5 are refused.
            if (!step.is_number_integer() || step.get<int64_t>() < 1 || step.get<int64_t>() > c_LongestMilliseconds) {
                throw AssetError(_File, name + "[" + std::to_string(i) + "]", "expected a whole number of milliseconds from 1 to " + std::to_string(c_LongestMilliseconds));
            }
            pattern.push_back(static_cast<int>(step.get<int64_t>()));
        }
    }
    // Makes the at() in Get succeed for each named type.
    for (size_t index = 0; index < names.size(); ++index) {
        if (!patterns.m_Patterns.count(static_cast<HapticType>(index))) throw AssetError(_File, names[index], "missing: every haptic pattern needs its vibration");
    }
    return patterns;
}

} // namespace Engine
