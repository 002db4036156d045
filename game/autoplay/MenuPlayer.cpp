#include "game/autoplay/MenuPlayer.h"
#include "game/screens/FailureView.h"
#include "game/flow/MainMenuView.h"
#include "game/screens/SuccessView.h"

namespace Game {

namespace {

// A player takes in a screen before pressing on it, and waits a moment for a press to work
// before pressing again.
constexpr double c_LookTime = 0.4;
constexpr double c_RetryTime = 1.5;

// Presses the visible, pressable element _Name when the screen has been up long enough.
void PressWhenReady(const Sight& _Sight, Hand& _Hand, const std::string& _Name, double _UpSince, double& _PressedAt)
{
    const UiElementInfo* button = _Sight.FindElement(_Name);
    if (!button || !button->interactable || _Hand.IsBusy()) return;
    if (_Sight.GetTime() - _UpSince < c_LookTime) return;
    if (_PressedAt >= 0.0 && _Sight.GetTime() - _PressedAt < c_RetryTime) return;
    _Hand.Tap(button->centre);
    _PressedAt = _Sight.GetTime();
}

} // namespace

bool MenuPlayer::Recognises(const Sight& _Sight) const { return _Sight.Shown<MainMenuView>() != nullptr; }

void MenuPlayer::Begin(const Sight& _Sight)
{
    m_UpSince = _Sight.GetTime();
    m_PressedAt = -1.0;
}

void MenuPlayer::Play(const Sight& _Sight, Hand& _Hand) { PressWhenReady(_Sight, _Hand, "PlayButton", m_UpSince, m_PressedAt); }

bool ResultPlayer::Recognises(const Sight& _Sight) const { return _Sight.Shown<SuccessView>() || _Sight.Shown<FailureView>(); }

void ResultPlayer::Begin(const Sight& _Sight)
{
    m_UpSince = _Sight.GetTime();
    m_PressedAt = -1.0;
    m_HasResult = true;
    m_Won = _Sight.Shown<SuccessView>() != nullptr;
    const UiElementInfo* headline = _Sight.FindElement(m_Won ? "SuccessView/Top/LevelText" : "FailureView/Panel/LevelText");
    m_Headline = headline ? headline->text : std::string();
    std::replace(m_Headline.begin(), m_Headline.end(), '\n', ' ');
}

void ResultPlayer::Play(const Sight& _Sight, Hand& _Hand)
{
    if (m_Continues) PressWhenReady(_Sight, _Hand, "ContinueButton", m_UpSince, m_PressedAt);
}

std::string ResultPlayer::Describe() const
{
    const std::string outcome = m_Won ? "won" : "lost";
    return m_Headline.empty() ? outcome : outcome + " (\"" + m_Headline + "\")";
}

} // namespace Game
