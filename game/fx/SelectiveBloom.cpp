/*
 * Keeps its object in the bloom's glow set while enabled, and registers it anew when its colour or
 * strength has changed.
 */
#include "game/fx/SelectiveBloom.h"
#include "game/fx/BloomEngine.h"
#include "platform/assets/Fields.h"
#include "platform/math/Mathf.h"

#include <cmath>

namespace Game {

FORGE_DEFINE_TYPE(SelectiveBloom)

void SelectiveBloom::DeclareFields(Fields<SelectiveBloom>& _Fields)
{
    _Fields.Add("Color", &SelectiveBloom::Color);
    _Fields.Add("Strength", &SelectiveBloom::Strength);
}

void SelectiveBloom::OnEnable() { BloomEngine::Add(this); }

void SelectiveBloom::OnDisable() { BloomEngine::Remove(this); }

void SelectiveBloom::Update()
{
    // Small flickers of strength are not worth rebuilding the glow commands for.
    if (std::abs(_lastStrength - Strength) > 0.005f || !AreEqual(Color, _lastColor)) {
        BloomEngine::Remove(this);
        BloomEngine::Add(this);
        // Stored only on registering, so slow drifts add up: with steps of 0.002 the third, at
        // 0.006, passes the limit.
        _lastColor = Color;
        _lastStrength = Strength;
    }
}

} // namespace Game
