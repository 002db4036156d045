/*
 * Keeps a list of check functions and runs them on a level, next to the range helpers such checks
 * share. LevelData::CheckLoaded is the way in: it tests the record's own fields first and then
 * hands the level to the added checks. Failures are reported through the LoadContext, under the
 * field's name.
 */
#include "game/data/LevelChecks.h"
#include "game/core/Format.h"
#include "game/data/LevelData.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/LoadContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Game {

namespace {

// A local static is built on the first call, so a check can be added from another file's start-up
// code whatever the initialisation order.
std::vector<LevelCheck>& AddedChecks()
{
    static std::vector<LevelCheck> checks;
    return checks;
}

} // namespace

void AddLevelCheck(LevelCheck _Check)
{
    std::vector<LevelCheck>& checks = AddedChecks();
    if (std::find(checks.begin(), checks.end(), _Check) == checks.end()) checks.push_back(_Check);
}

void RunLevelChecks(const LoadContext& _Context, const LevelData& _Level)
{
    for (const LevelCheck check : AddedChecks()) check(_Context, _Level);
}

// Both bounds are allowed: with 2 to 32, the value 32 passes and 33 fails.
void CheckCount(const LoadContext& _Context, const char* _Field, int32_t _Value, int32_t _Min, int32_t _Max, const std::string& _Why)
{
    if (_Value < _Min || _Value > _Max) {
        _Context.FailField(_Field, std::to_string(_Value) + " is out of range: " + std::to_string(_Min) + " to " + std::to_string(_Max) + " (" + _Why + ")");
    }
}

void CheckFinite(const LoadContext& _Context, const char* _Field, float _Value)
{
    if (!std::isfinite(_Value)) _Context.FailField(_Field, "expected a finite number, got " + FormatFloat(_Value));
}

void CheckFinite(const LoadContext& _Context, const char* _Field, const Vector3& _Value)
{
    if (!std::isfinite(_Value.x) || !std::isfinite(_Value.y) || !std::isfinite(_Value.z)) {
        _Context.FailField(_Field, "expected finite numbers, got [" + FormatFloat(_Value.x) + ", " + FormatFloat(_Value.y) + ", " + FormatFloat(_Value.z) + "]");
    }
}

// The condition is negated as a whole so that NaN, for which every comparison is false, fails too.
void CheckPositive(const LoadContext& _Context, const char* _Field, float _Value, float _Max, const std::string& _Why)
{
    if (!(_Value > 0.0f && _Value <= _Max)) {
        _Context.FailField(_Field, FormatFloat(_Value) + " is out of range: above 0, at most " + FormatFloat(_Max) + " (" + _Why + ")");
    }
}

// An unplayed phase may leave its speed at 0, but NaN and infinity are refused either way.
void CheckSpeed(const LoadContext& _Context, const char* _Field, float _Value, bool _Played)
{
    CheckFinite(_Context, _Field, _Value);
    if (_Played && !(_Value > 0.0f)) _Context.FailField(_Field, FormatFloat(_Value) + " is out of range: above 0 (at 0 or below the phase never ends)");
}

void LevelData::CheckLoaded(const LoadContext& _Context) const
{
    if (!m_HasCutting && !m_HasBordering) {
        _Context.FailField("m_HasBordering", "neither it nor m_HasCutting is set: a level cuts, borders or both, or it never gets past the object transition");
    }
    // Tested before the added checks run, so they can follow m_Object without testing it again.
    if (!m_Object) _Context.FailField("m_Object", "every level needs the template of its object: expected \"@Templates/Plates/...\", got none");
    RunLevelChecks(_Context, *this);
}

} // namespace Game
