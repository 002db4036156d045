/*
 * Moves the object by a random x/y offset for each drawn frame until the duration runs out. The
 * offset is taken back after drawing, before the next one is picked. Shake stops the old sequence
 * first, so m_AppliedOffset serves one shake at a time.
 */
#include "packages/custom/ScreenShaker.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"

namespace CustomPackages {

FORGE_DEFINE_TYPE(ScreenShaker)

void ScreenShaker::DeclareFields(Fields<ScreenShaker>& _Fields)
{
    _Fields.Add("m_DefaultShakeIntensity", &ScreenShaker::m_DefaultShakeIntensity);
    _Fields.Add("m_DefaultDuration", &ScreenShaker::m_DefaultDuration);
}

void ScreenShaker::Shake(bool _FadeOut) { Shake(m_DefaultShakeIntensity, m_DefaultDuration, _FadeOut); }

void ScreenShaker::Shake(float _Intensity, float _Duration, bool _FadeOut)
{
    StopSequence(m_ShakeCoroutine);
    // A sequence stopped while it waits for the end of the frame never reaches its own
    // TakeBackOffset, so the offset still on the object is removed here.
    TakeBackOffset();
    m_ShakeCoroutine = StartSequence(ShakeSequence(_Intensity, _Duration, _FadeOut));
}

Sequence ScreenShaker::ShakeSequence(float _Intensity, float _Duration, bool _FadeOut)
{
    float time = 0.0f;
    float intensity = _Intensity;
    while (time < _Duration) {
        const Vector2 offset = Random::InsideUnitCircle() * intensity;
        m_AppliedOffset = Vector3(offset.x, offset.y, 0.0f);
        GetTransform()->SetPosition(GetTransform()->GetPosition() + m_AppliedOffset);
        co_await EndOfFrame();
        TakeBackOffset();
        co_await NextFrame();
        // Each pass shrinks the already shrunk value, so the fade is steeper than a straight line:
        // at time 0.1 of 0.2 the current intensity is halved.
        if (_FadeOut) intensity = Mathf::Lerp(intensity, 0.0f, time / _Duration);
        time += Time::DeltaTime();
    }
}

void ScreenShaker::TakeBackOffset()
{
    if (m_AppliedOffset == VectorZero) return;
    GetTransform()->SetPosition(GetTransform()->GetPosition() - m_AppliedOffset);
    m_AppliedOffset = VectorZero;
}

} // namespace CustomPackages
