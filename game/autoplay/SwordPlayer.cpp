/*
 * Starts the walk with a tap, then reads the camera's movement to tell when it has halted, and
 * slashes while it stands still. Play turns movement into halts, decides once per halt whether to
 * fight, and steps Slash by one frame per call. Slash keeps its place in m_SlashStep, so a stroke
 * is spread over many Play calls.
 */
#include "game/autoplay/SwordPlayer.h"
#include "game/end/EndSwordView.h"
#include "platform/render/Camera.h"

namespace Game {

namespace {

constexpr double c_LookTime = 0.5;
// A slash: this many frames across the screen, this far each (reference pixels), at this
// height (a share of the screen), then a couple of frames with the finger up.
constexpr int c_SlashFrames = 12;
// Twelve steps of 60 make a stroke of 720 reference pixels.
constexpr float c_SlashStep = 60.0f;
constexpr float c_SlashHeight = 0.47f;
constexpr int c_SlashRest = 2;

} // namespace

bool SwordPlayer::Recognises(const Sight& _Sight) const { return _Sight.Shown<EndSwordView>() != nullptr; }

void SwordPlayer::Begin(const Sight& _Sight)
{
    m_UpSince = _Sight.GetTime();
    m_Started = false;
    m_StillFrames = 0;
    m_Walked = false;
    m_HaltedAt = -1.0;
    m_SlashStep = -1;
    m_Halts = m_Slashes = m_LetThroughCount = 0;
}

// On a 1080 x 1920 screen a stroke to the right runs from x 180 to 900, and one to the left runs
// back. Step 0 presses, 1 to 12 move, 13 lifts the finger, and 14 and 15 rest; the counter then
// returns to -1 and the direction flips.
void SwordPlayer::Slash(const Sight& _Sight, Hand& _Hand)
{
    const Vector2 size = _Sight.GetScreenSize();
    const float step = _Sight.Pixels(c_SlashStep);
    const float span = step * static_cast<float>(c_SlashFrames);
    const float from = size.x * 0.5f + (m_SlashRight ? -span : span) * 0.5f;
    const float x = from + (m_SlashRight ? step : -step) * static_cast<float>(m_SlashStep);
    const Vector2 at(x, size.y * c_SlashHeight);
    if (m_SlashStep == 0) _Hand.Press(at);
    else if (m_SlashStep <= c_SlashFrames) _Hand.MoveTo(at);
    else if (m_SlashStep == c_SlashFrames + 1) _Hand.Release();
    if (++m_SlashStep > c_SlashFrames + 1 + c_SlashRest) {
        m_SlashStep = -1;
        m_SlashRight = !m_SlashRight;
        ++m_Slashes;
    }
}

void SwordPlayer::Play(const Sight& _Sight, Hand& _Hand)
{
    const double now = _Sight.GetTime();
    if (!m_Started) {
        if (now - m_UpSince < c_LookTime || _Hand.IsBusy()) return;
        _Hand.Tap(Vector2(_Sight.GetScreenSize().x * 0.5f, _Sight.GetScreenSize().y * c_SlashHeight));
        m_Started = true;
        return;
    }
    // The walk: the camera goes along the row; it halts before each enemy in turn.
    const Camera* camera = Camera::GetMain();
    if (!camera) return;
    const Vector3 position = camera->GetTransform()->GetPosition();
    // Height is left out, so a camera that only moves up or down still counts as standing.
    const Vector2 across(position.x, position.z);
    const bool moving = glm::length(across - m_Camera) > 1e-4f;
    m_Camera = across;
    m_StillFrames = moving ? 0 : m_StillFrames + 1;
    if (moving) {
        m_Walked = true;
        m_HaltedAt = -1.0;
    } else if (m_Walked && m_StillFrames >= 2 && m_HaltedAt < 0.0) {
        // Clearing this makes each halt count once; the camera has to move again before another
        // can be counted.
        m_Walked = false;
        m_HaltedAt = now;
        ++m_Halts;
        // Rolled once per halt, so the choice holds until the walk goes on.
        m_LetThrough = m_Dice.Chance(m_Skill.m_SwingSkipChance);
        if (m_LetThrough) ++m_LetThroughCount;
    }
    const bool engaged = m_HaltedAt >= 0.0 && !m_LetThrough && now - m_HaltedAt >= m_Skill.m_SwingDelay;
    // A slash under way is played to its end even if the walk has resumed, since stopping halfway
    // would leave the finger down.
    if (m_SlashStep >= 0 || engaged) {
        if (m_SlashStep < 0) m_SlashStep = 0;
        Slash(_Sight, _Hand);
    }
}

std::string SwordPlayer::Describe() const
{
    return std::to_string(m_Halts) + " enem" + (m_Halts == 1 ? "y" : "ies") + " met, " + std::to_string(m_Slashes) + " slash" +
           (m_Slashes == 1 ? "" : "es") + (m_LetThroughCount ? ", " + std::to_string(m_LetThroughCount) + " let through" : std::string());
}

} // namespace Game
