/*
 * Reads and writes the progress as integers in Prefs, giving a default for a missing key.
 */
#include "game/flow/SaveManager.h"
#include "platform/assets/Fields.h"

namespace Game {

FORGE_DEFINE_TYPE(SaveManager)

void SaveManager::DeclareFields(Fields<SaveManager>&) {}

int SaveManager::GetLevel() const { return Prefs::GetInt(c_LevelSaveKey, 1); }

// Goes through GetLevel, so the default counts too: with nothing stored, the level reads as 1 and
// 2 is written.
void SaveManager::LevelUp() { Prefs::SetInt(c_LevelSaveKey, GetLevel() + 1); }

int SaveManager::GetCurrency() const { return Prefs::GetInt(c_CurrencyKey, 0); }

void SaveManager::EarnCurrency(int _Currency) { Prefs::SetInt(c_CurrencyKey, GetCurrency() + _Currency); }

bool SaveManager::IsVibrationEnabled() const { return !Prefs::HasKey(c_VibrationKey) || Prefs::GetInt(c_VibrationKey) == 1; }

void SaveManager::SetVibrationEnabled(bool _Enabled) { Prefs::SetInt(c_VibrationKey, _Enabled ? 1 : 0); }

} // namespace Game
