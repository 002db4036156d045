#include "game/screens/PopUpMessage.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Text.h"

namespace Game {

// One pop: opacity and size blended together from one end to the other. t moves on before the
// blend, so the last frame of a pop shows its end exactly (the blends clamp).
static Sequence Pop(Ref<Text> _Text, Color _Color, float _Duration, float _FromAlpha, float _ToAlpha, float _FromScale, float _ToScale)
{
    float t = 0.0f;
    while (t < 1.0f) {
        t += Time::DeltaTime() / _Duration;
        _Text->m_Color = Color(Vector3(_Color), Mathf::Lerp(_FromAlpha, _ToAlpha, t));
        _Text->GetTransform()->SetLocalScale(Vector3(Mathf::Lerp(_FromScale, _ToScale, t)));
        co_await NextFrame();
    }
}

Sequence PopUpMessage(Ref<Text> _Text, std::string _Message, Color _Color, float _PopDuration, float _StayDuration,
                      std::function<void()> _OnEnded)
{
    static constexpr float c_SmallScale = 0.01f;
    // The colour's own opacity is not used: every message starts transparent.
    _Color.a = 0.0f;
    _Text->m_Color = _Color;
    _Text->m_Text = _Message;
    _Text->SetEnabled(true);
    co_await Pop(_Text, _Color, _PopDuration, 0.0f, 1.0f, c_SmallScale, 1.0f);
    co_await WaitSeconds{_StayDuration};
    co_await Pop(_Text, _Color, _PopDuration, 1.0f, 0.0f, 1.0f, c_SmallScale);
    _Text->SetEnabled(false);
    if (_OnEnded) _OnEnded();
}

} // namespace Game
