#include "game/autoplay/KeyPlayer.h"
#include "game/end/Chest.h"
#include "game/end/EndKeyView.h"
#include "game/object/MetalObject_Container.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

constexpr double c_LookTime = 0.5;
// Let go this close to the aim (world units along the slide).
constexpr float c_Close = 0.01f;
// The finger's most in a frame, world units.
constexpr float c_MostStep = 0.3f;
// A try that shows neither a turn nor a pull-back in this long is tried again.
constexpr double c_TryTime = 6.0;

float TurnOf(const Transform& _Transform) { return _Transform.GetEulerAngles().z; }

float AngleBetween(float _A, float _B)
{
    float difference = std::fmod(std::abs(_A - _B), 360.0f);
    return difference > 180.0f ? 360.0f - difference : difference;
}

} // namespace

bool KeyPlayer::Recognises(const Sight& _Sight) const { return _Sight.Shown<EndKeyView>() != nullptr; }

void KeyPlayer::Begin(const Sight& _Sight)
{
    m_Step = Step::LOOK;
    m_Since = _Sight.GetTime();
    m_Tries = 0;
    m_Opened = false;
    m_StillFrames = 0;
}

void KeyPlayer::Play(const Sight& _Sight, Hand& _Hand)
{
    const double now = _Sight.GetTime();
    const MetalObject_Container* key = FindObjectOfType<MetalObject_Container>();
    const Chest* chest = FindObjectOfType<Chest>();
    if (!key || !chest || !chest->m_KeyMould) return;
    const std::optional<Bounds> keyBounds = _Sight.WorldBounds(*key->GetGameObject());
    const std::optional<Bounds> slotBounds = _Sight.WorldBounds(*chest->m_KeyMould);
    if (!keyBounds || !slotBounds) return;
    // Seen from above, the slide runs up the screen into the lock: the key's far end goes over
    // the slot's far end.
    const float keyEnd = keyBounds->Max().z;
    const float slotEnd = slotBounds->Max().z;
    const Transform& keyTransform = *key->GetTransform();
    const float moved = keyEnd - m_LastKey;
    m_StillFrames = std::abs(moved) < 1e-4f ? m_StillFrames + 1 : 0;

    switch (m_Step) {
    case Step::LOOK:
        if (now - m_Since < c_LookTime || m_StillFrames < 5 || _Hand.IsBusy()) break;
        m_Aim = m_Dice.Range(-m_Skill.m_KeyAimError, m_Skill.m_KeyAimError);
        m_Step = Step::SLIDE;
        m_Since = now;
        ++m_Tries;
        break;
    case Step::SLIDE: {
        const float error = slotEnd + m_Aim - keyEnd;
        if (!_Hand.IsDown()) {
            const std::optional<Vector2> at = _Sight.ToScreen(keyTransform.GetPosition());
            _Hand.Press(at ? *at : _Sight.GetScreenSize() * 0.5f);
            m_LastFinger = 0.0f;
            break;
        }
        // How far the key follows the finger, learnt as it goes.
        if (std::abs(m_LastFinger) > 1e-4f && moved * m_LastFinger > 0.0f) m_Gain = std::clamp(m_Gain * 0.5f + (moved / m_LastFinger) * 0.5f, 0.05f, 3.0f);
        if (std::abs(error) < c_Close || now - m_Since > c_TryTime) {
            _Hand.Release();
            m_ReleasedAt = keyEnd;
            m_Turn = TurnOf(keyTransform);
            m_Step = Step::WATCH;
            m_Since = now;
            break;
        }
        const float step = std::clamp(error / m_Gain, -c_MostStep, c_MostStep);
        const float depth = _Sight.DepthOf(keyTransform.GetPosition());
        const Vector3 finger = _Sight.ToWorld(_Hand.GetPosition(), depth);
        if (const std::optional<Vector2> next = _Sight.ToScreen(finger + Vector3(0.0f, 0.0f, step))) {
            _Hand.MoveTo(*next);
            m_LastFinger = step;
        }
        break;
    }
    case Step::WATCH:
        if (AngleBetween(TurnOf(keyTransform), m_Turn) > 30.0f) {
            m_Opened = true;
            m_Step = Step::DONE;
        } else if ((m_ReleasedAt - keyEnd > 0.3f && m_StillFrames > 10) || now - m_Since > c_TryTime) {
            m_Step = Step::LOOK; // pulled back: another try
            m_Since = now;
        }
        break;
    case Step::DONE: break;
    }
    m_LastKey = keyEnd;
}

std::string KeyPlayer::Describe() const
{
    return std::to_string(m_Tries) + " tr" + (m_Tries == 1 ? "y" : "ies") + (m_Opened ? ", the chest opened" : ", the chest still shut");
}

} // namespace Game
