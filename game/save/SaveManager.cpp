#include "game/save/SaveManager.h"
#include "platform/assets/Fields.h"
#include "platform/services/Audio.h"
#include "platform/services/PreferenceStore.h"

#include <algorithm>
#include <limits>

namespace Game {

FORGE_DEFINE_TYPE(SaveManager)

void SaveManager::DeclareFields(Fields<SaveManager>&) {}

namespace {

// Adds without wrapping round: at the limit the number stays at the limit.
int32_t SaturatingAdd(int32_t _Value, int32_t _Add)
{
    const int64_t sum = static_cast<int64_t>(_Value) + _Add;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

std::vector<std::string> SaveManager::SavedKeys() { return {c_LevelSaveKey, c_CurrencyKey, c_VibrationKey, c_SoundKey}; }

void SaveManager::Awake()
{
    // A saved number no play could have made (an edited file, an older build that wrapped round)
    // is read as the nearest one that can be; the file keeps it until the next save.
    const int32_t level = Prefs::GetInt(c_LevelSaveKey, 1);
    if (level < c_FirstLevel) {
        Log::Warning(std::string("saved \"") + c_LevelSaveKey + "\" is " + std::to_string(level) + ", below the first level: level " +
                     std::to_string(c_FirstLevel) + " is played");
    }
    const int32_t currency = Prefs::GetInt(c_CurrencyKey, 0);
    if (currency < 0) Log::Warning(std::string("saved \"") + c_CurrencyKey + "\" is " + std::to_string(currency) + ": read as 0");
    Audio::SetMuted(!IsSoundEnabled());
}

int SaveManager::GetLevel() const { return std::max(c_FirstLevel, Prefs::GetInt(c_LevelSaveKey, c_FirstLevel)); }

void SaveManager::LevelUp() { Prefs::SetInt(c_LevelSaveKey, SaturatingAdd(GetLevel(), 1)); }

int SaveManager::GetCurrency() const { return std::max(0, Prefs::GetInt(c_CurrencyKey, 0)); }

void SaveManager::EarnCurrency(int _Currency) { Prefs::SetInt(c_CurrencyKey, std::max(0, SaturatingAdd(GetCurrency(), _Currency))); }

bool SaveManager::IsVibrationEnabled() const { return !Prefs::HasKey(c_VibrationKey) || Prefs::GetInt(c_VibrationKey) == 1; }

void SaveManager::SetVibrationEnabled(bool _Enabled) { Prefs::SetInt(c_VibrationKey, _Enabled ? 1 : 0); }

bool SaveManager::IsSoundEnabled() const { return !Prefs::HasKey(c_SoundKey) || Prefs::GetInt(c_SoundKey) == 1; }

void SaveManager::SetSoundEnabled(bool _Enabled)
{
    Prefs::SetInt(c_SoundKey, _Enabled ? 1 : 0);
    Audio::SetMuted(!_Enabled);
}

} // namespace Game
