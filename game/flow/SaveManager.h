#pragma once
// SaveManager: the player's progress in the preference store. It keeps nothing itself; every
// read goes to the store.

#include "game/flow/SingletonMB.h"

namespace Game {

class SaveManager : public SingletonMB<SaveManager> {
    FORGE_OBJECT_TYPE(SaveManager, Component)
public:
    static constexpr const char* c_LevelSaveKey = "Level";
    static constexpr const char* c_CurrencyKey = "Currency";
    static constexpr const char* c_VibrationKey = "Vibration";

    // The level to play next, 1-based; 1 when nothing is stored.
    int GetLevel() const;
    void LevelUp();
    int GetCurrency() const;
    void EarnCurrency(int _Currency);
    // On when nothing is stored; only a stored 1 counts as on otherwise.
    bool IsVibrationEnabled() const;
    void SetVibrationEnabled(bool _Enabled);
};

} // namespace Game
