/*
 * Loads one skill of the bot from its asset. The declared fields tie the names used in the asset
 * to the members, a check refuses values out of range, and Load turns a skill name into the
 * asset's path after looking it up in the list of names.
 */
#include "game/autoplay/AutoplaySkill.h"
#include "platform/assets/Fields.h"

#include <cctype>

namespace Game {

FORGE_DEFINE_TYPE(AutoplaySkill)

void AutoplaySkill::DeclareFields(Fields<AutoplaySkill>& _Fields)
{
    _Fields.Add("m_ReactionTime", &AutoplaySkill::m_ReactionTime);
    _Fields.Add("m_SoakBands", &AutoplaySkill::m_SoakBands);
    _Fields.Add("m_SoakAimSpread", &AutoplaySkill::m_SoakAimSpread);
    _Fields.Add("m_ForgeStrokeSpacing", &AutoplaySkill::m_ForgeStrokeSpacing);
    _Fields.Add("m_ForgeStopBefore", &AutoplaySkill::m_ForgeStopBefore);
    _Fields.Add("m_ForgeStopSpread", &AutoplaySkill::m_ForgeStopSpread);
    _Fields.Add("m_ForgeSkipChance", &AutoplaySkill::m_ForgeSkipChance);
    _Fields.Add("m_ForgeTurnOver", &AutoplaySkill::m_ForgeTurnOver);
    _Fields.Add("m_ObstacleHeed", &AutoplaySkill::m_ObstacleHeed);
    _Fields.Add("m_ObstacleMargin", &AutoplaySkill::m_ObstacleMargin);
    _Fields.Add("m_SwingDelay", &AutoplaySkill::m_SwingDelay);
    _Fields.Add("m_SwingSkipChance", &AutoplaySkill::m_SwingSkipChance);
    _Fields.Add("m_TapDelay", &AutoplaySkill::m_TapDelay);
    _Fields.Add("m_TapSpread", &AutoplaySkill::m_TapSpread);
    _Fields.Add("m_TapSkipChance", &AutoplaySkill::m_TapSkipChance);
    _Fields.Add("m_KeyAimError", &AutoplaySkill::m_KeyAimError);
}

// The range tests are negated comparisons so that NaN, for which >= and <= are false, fails too.
// m_ForgeStopBefore goes unchecked here, as a negative value has a meaning: the stroke ends past
// the line.
void AutoplaySkill::CheckLoaded(const LoadContext& _Context) const
{
    const auto share = [&](const char* _Field, float _Value) {
        if (!(_Value >= 0.0f && _Value <= 1.0f)) _Context.FailField(_Field, "expected a share from 0 to 1");
    };
    const auto atLeastZero = [&](const char* _Field, float _Value) {
        if (!(_Value >= 0.0f)) _Context.FailField(_Field, "expected 0 or more");
    };
    atLeastZero("m_ReactionTime", m_ReactionTime);
    if (m_SoakBands.empty()) _Context.FailField("m_SoakBands", "expected at least one band");
    share("m_SoakAimSpread", m_SoakAimSpread);
    if (!(m_ForgeStrokeSpacing >= 0.02f)) _Context.FailField("m_ForgeStrokeSpacing", "expected 0.02 or more");
    atLeastZero("m_ForgeStopSpread", m_ForgeStopSpread);
    share("m_ForgeSkipChance", m_ForgeSkipChance);
    share("m_ObstacleHeed", m_ObstacleHeed);
    atLeastZero("m_SwingDelay", m_SwingDelay);
    share("m_SwingSkipChance", m_SwingSkipChance);
    atLeastZero("m_TapDelay", m_TapDelay);
    atLeastZero("m_TapSpread", m_TapSpread);
    share("m_TapSkipChance", m_TapSkipChance);
    atLeastZero("m_KeyAimError", m_KeyAimError);
}

// The --autoplay flag checks its list against these names too; each needs an asset of that name
// with a capital first letter.
std::vector<std::string> AutoplaySkill::Names() { return {"perfect", "average", "poor"}; }

std::shared_ptr<const AutoplaySkill> AutoplaySkill::Load(const std::string& _Name)
{
    const std::vector<std::string> names = Names();
    if (std::find(names.begin(), names.end(), _Name) == names.end()) {
        throw EngineError("no autoplay skill named '" + _Name + "' (perfect, average or poor)");
    }
    std::string file = _Name;
    // "average" becomes Autoplay/Average. There is a first character to change, since an empty
    // name has already failed the lookup.
    file[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(file[0])));
    return Resources::Load<AutoplaySkill>("Autoplay/" + file);
}

} // namespace Game
