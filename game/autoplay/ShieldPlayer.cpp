/*
 * Follows the warning mark from frame to frame and answers each attack with at most one tap at the
 * screen's centre. Play takes the mark's appearance as the start of an attack, notes its first
 * clear colour, and at the first real change rolls whether to tap and when. A due tap waits in
 * m_TapAt until the hand is free.
 */
#include "game/autoplay/ShieldPlayer.h"
#include "game/end/EndShieldView.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// A change of this much in any of red, green and blue is a new colour.
constexpr float c_NewColour = 0.15f;

bool Differs(const Color& _A, const Color& _B)
{
    // Alpha is left out, so a mark that merely fades does not count as turned.
    return std::abs(_A.r - _B.r) > c_NewColour || std::abs(_A.g - _B.g) > c_NewColour || std::abs(_A.b - _B.b) > c_NewColour;
}

} // namespace

bool ShieldPlayer::Recognises(const Sight& _Sight) const { return _Sight.Shown<EndShieldView>() != nullptr; }

void ShieldPlayer::Begin(const Sight& _Sight)
{
    m_MarkShown = m_Turned = false;
    m_MarkColour.reset();
    m_TapAt.reset();
    m_Attacks = m_Taps = m_LetThrough = 0;
}

void ShieldPlayer::Play(const Sight& _Sight, Hand& _Hand)
{
    const EndShieldView* view = _Sight.Shown<EndShieldView>();
    if (!view || !view->m_ExclamationMark) return;
    // The mark as drawn: there and opaque enough to see, and its colour.
    const UiElementInfo* mark = nullptr;
    for (const UiElementInfo& element : _Sight.GetElements()) {
        if (element.object == view->m_ExclamationMark->GetGameObject()) mark = &element;
    }
    const bool shown = mark != nullptr;
    const double now = _Sight.GetTime();
    // Only the step from hidden to shown starts an attack; a tap still pending from the one before
    // is dropped.
    if (shown && !m_MarkShown) {
        ++m_Attacks;
        m_MarkColour.reset();
        m_TapAt.reset();
        m_Turned = false;
    }
    m_MarkShown = shown;
    if (shown && mark->opacity > 0.5f) {
        const Color colour = view->m_ExclamationMark->GetDrawColor();
        if (!m_MarkColour) {
            m_MarkColour = colour;
        } else if (!m_Turned && Differs(colour, *m_MarkColour)) {
            m_Turned = true;
            if (m_Dice.Chance(m_Skill.m_TapSkipChance)) {
                ++m_LetThrough;
            } else {
                const float delay = m_Skill.m_ReactionTime + m_Skill.m_TapDelay + m_Dice.Range(-m_Skill.m_TapSpread, m_Skill.m_TapSpread);
                // A low roll could put the tap in the past: 0.2 + 0.1 - 0.4 gives -0.1, taken as
                // 0, so it falls due in this same frame.
                m_TapAt = now + std::max(0.0f, delay);
            }
        }
    }
    if (m_TapAt && now >= *m_TapAt && !_Hand.IsBusy()) {
        _Hand.Tap(_Sight.GetScreenSize() * 0.5f);
        m_TapAt.reset();
        ++m_Taps;
    }
}

std::string ShieldPlayer::Describe() const
{
    return std::to_string(m_Attacks) + " attack" + (m_Attacks == 1 ? "" : "s") + " seen, " + std::to_string(m_Taps) + " tap" + (m_Taps == 1 ? "" : "s") +
           (m_LetThrough ? ", " + std::to_string(m_LetThrough) + " let through" : std::string());
}

} // namespace Game
