#pragma once
// SaveManager: the player's progress and settings in the preference store. It keeps nothing itself; every
// read goes to the store. Saved numbers are read within their range (a level number is at least
// 1, the currency at least 0) and grow without wrapping round at the 32-bit limit.

#include "game/core/EngineNames.h"
#include "game/core/SingletonMB.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

#include <string>
#include <vector>

namespace Game {

class SaveManager : public SingletonMB<SaveManager> {
    FORGE_OBJECT_TYPE(SaveManager, Component)
public:
    static constexpr const char* c_LevelSaveKey = "Level";
    static constexpr const char* c_CurrencyKey = "Currency";
    static constexpr const char* c_VibrationKey = "Vibration";
    static constexpr const char* c_SoundKey = "Sound";
    static constexpr int32_t c_FirstLevel = 1;
    // Every key above: the preference store keeps any other key of the saved file as it is.
    static std::vector<std::string> SavedKeys();

    // Warns once per scene about a saved number out of its range; the saved sound setting
    // takes effect (the master mute).
    void Awake() override;

    // The level to play next, 1-based; 1 when nothing is stored.
    int GetLevel() const;
    void LevelUp();
    int GetCurrency() const;
    void EarnCurrency(int _Currency);
    // On when nothing is stored; only a stored 1 counts as on otherwise.
    bool IsVibrationEnabled() const;
    void SetVibrationEnabled(bool _Enabled);
    // The same rule as vibration: on when nothing is stored. Setting it also sets the mute.
    bool IsSoundEnabled() const;
    void SetSoundEnabled(bool _Enabled);
};

} // namespace Game
