/*
 * Lowers the pot over the mould, tilts it and tips it back, and drops a stream from its lip once a
 * tilt completes. Each movement is a sequence that advances a progress value every frame and
 * shapes it with a curve. Appear has to finish before the first tilt, because it records the
 * resting place of the liquid that tilting and tipping back both use. SetMetal has to come before
 * a stream is released, since the stream is started with m_MetalData. Tilt and tip-back share
 * m_PotInclination, so starting one stops the other.
 */
#include "game/pouring/PouringEmitter.h"
#include "game/data/MetalData.h"
#include "game/fx/SelectiveBloom.h"
#include "game/pouring/PouringDrop.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/render/Renderer.h"

namespace Game {

FORGE_DEFINE_TYPE(PouringEmitter)

void PouringEmitter::DeclareFields(Fields<PouringEmitter>& _Fields)
{
    _Fields.Add("m_Model", &PouringEmitter::m_Model);
    _Fields.Add("m_DropPrefab", &PouringEmitter::m_DropPrefab);
    _Fields.Add("m_Recipe", &PouringEmitter::m_Recipe);
    _Fields.Add("m_LiquidRenderer", &PouringEmitter::m_LiquidRenderer);
    _Fields.Add("m_LiquidBloom", &PouringEmitter::m_LiquidBloom);
    _Fields.Add("m_AppearDuration", &PouringEmitter::m_AppearDuration);
    _Fields.Add("m_AppearCurve", &PouringEmitter::m_AppearCurve);
    _Fields.Add("m_DisappearDuration", &PouringEmitter::m_DisappearDuration);
    _Fields.Add("m_DisappearCurve", &PouringEmitter::m_DisappearCurve);
    _Fields.Add("m_Height", &PouringEmitter::m_Height);
    _Fields.Add("m_PotInclinationDuration", &PouringEmitter::m_PotInclinationDuration);
    _Fields.Add("m_PotInclinationCurve", &PouringEmitter::m_PotInclinationCurve);
    _Fields.Add("m_InclinationDegree", &PouringEmitter::m_InclinationDegree);
    _Fields.Add("m_LiquidOffset_x", &PouringEmitter::m_LiquidOffset_x);
    _Fields.Add("m_LiquidOffset_y", &PouringEmitter::m_LiquidOffset_y);
    _Fields.Add("m_DropAnchor", &PouringEmitter::m_DropAnchor);
}

void PouringEmitter::Awake() { m_Model->SetActive(false); }

// Progress grows before the curve is read, so the first step already moves the pot, and the last
// one can pass 1: from 0.95 with a step of 0.1 the curve is read at 1.05. _Curve points into the
// emitter rather than holding a copy, so the curve must outlive the sequence.
Sequence PouringEmitter::Travel(Vector3 _From, Vector3 _To, float _Duration, const AnimationCurve* _Curve)
{
    float t = 0.0f;
    while (t < 1.0f) {
        t += Time::DeltaTime() / _Duration;
        GetTransform()->SetPosition(Lerp(_From, _To, _Curve->Evaluate(t)));
        co_await NextFrame();
    }
}

void PouringEmitter::Appear(std::function<void()> _OnEnded) { StartSequence(AppearSequence(std::move(_OnEnded))); }

Sequence PouringEmitter::AppearSequence(std::function<void()> _OnEnded)
{
    m_Model->SetActive(true);
    const Vector3 p = GetTransform()->GetPosition();
    const Vector3 floor(p.x, 0.0f, p.z);
    // Both ends are measured from y = 0: with m_Height 3 the pot comes down from 6 to 3, whatever
    // y it was placed at.
    co_await Travel(floor + VectorUp * 2.0f * m_Height, floor + VectorUp * m_Height, m_AppearDuration, &m_AppearCurve);
    m_LiquidInitialPosition = m_LiquidRenderer->GetTransform()->GetLocalPosition();
    if (_OnEnded) _OnEnded();
}

void PouringEmitter::Disappear(std::function<void()> _OnEnded) { StartSequence(DisappearSequence(std::move(_OnEnded))); }

Sequence PouringEmitter::DisappearSequence(std::function<void()> _OnEnded)
{
    m_IsSpreadable = false;
    const Vector3 p = GetTransform()->GetPosition();
    const Vector3 floor(p.x, 0.0f, p.z);
    co_await Travel(floor + VectorUp * m_Height, floor + VectorUp * 2.0f * m_Height, m_DisappearDuration, &m_DisappearCurve);
    m_Model->GetTransform()->GetParent()->GetGameObject()->SetActive(false);
    if (_OnEnded) _OnEnded();
}

// The metal is also kept for ReleaseStream, which reads it when the tilt ends, so a metal set
// during a tilt is the one the coming stream gets.
void PouringEmitter::SetMetal(std::shared_ptr<const MetalData> _MetalData)
{
    m_MetalData = std::move(_MetalData);
    m_LiquidRenderer->SetMaterial(m_MetalData->m_Material);
    m_LiquidBloom->Color = m_MetalData->m_BloomColor;
    m_LiquidBloom->Strength = m_MetalData->m_BloomIntensity;
}

// Starting from the current angles keeps a pot caught halfway from jumping. The full
// m_PotInclinationDuration is spent however small the remaining angle: tipping back from 20
// degrees takes as long as from 40.
Sequence PouringEmitter::Incline(Vector3 _ToAngles, Vector3 _FromLiquid, Vector3 _ToLiquid, std::function<void()> _OnFinished)
{
    // From the angles as the engine reads them back, each in 0..360, blended one by one.
    const Vector3 fromAngles = m_Recipe->GetTransform()->GetEulerAngles();
    Transform* liquid = m_LiquidRenderer->GetTransform();
    float t = 0.0f;
    while (t < 1.0f) {
        t += Time::DeltaTime() / m_PotInclinationDuration;
        const float c = m_PotInclinationCurve.Evaluate(t);
        m_Recipe->GetTransform()->SetRotation(Euler(Lerp(fromAngles, _ToAngles, c)));
        liquid->SetLocalPosition(Lerp(_FromLiquid, _ToLiquid, c));
        co_await NextFrame();
    }
    if (_OnFinished) _OnFinished();
}

void PouringEmitter::PotInclination(std::function<void()> _OnEnded)
{
    StopSequence(m_PotInclination);
    const Vector3 tilted = m_LiquidInitialPosition + Vector3(m_LiquidOffset_x, m_LiquidOffset_y, 0.0f);
    m_PotInclination = StartSequence(Incline(Vector3(0.0f, 0.0f, m_InclinationDegree), m_LiquidInitialPosition, tilted,
                                             [this, _OnEnded = std::move(_OnEnded)] { ReleaseStream(_OnEnded); }));
}

void PouringEmitter::ReleaseStream(std::function<void()> _OnEnded)
{
    m_Drop = Instantiate(*m_DropPrefab, m_DropAnchor->GetTransform()->GetPosition(), QuaternionIdentity);
    m_Drop->Play(*m_MetalData, std::move(_OnEnded));
}

void PouringEmitter::StopPouring(std::function<void()> _OnEnded)
{
    StopSequence(m_PotInclination);
    const Vector3 liquid = m_LiquidRenderer->GetTransform()->GetLocalPosition();
    // Takes a copy of _OnEnded, because the next line moves the original into the stream; in the
    // other order the pot could be left with nothing to call.
    m_PotInclination = StartSequence(Incline(VectorZero, liquid, m_LiquidInitialPosition, _OnEnded));
    if (m_Drop) m_Drop->Stop(std::move(_OnEnded));
}

Vector3 PouringEmitter::GetSpreadPosition() const
{
    Vector3 position = GetTransform()->GetPosition();
    position.y = 0.0f;
    return position;
}

} // namespace Game
