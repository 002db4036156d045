#pragma once
// ScreenShaker: shakes its own object for a short time. The offset is applied only while the
// frame is drawn and taken back right after (subtracted, so that a rig moving the object's
// parent meanwhile keeps its move), so a shake never drifts the object.

#include "packages/custom/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

namespace CustomPackages {

class ScreenShaker : public Component {
    FORGE_OBJECT_TYPE(ScreenShaker, Component)
public:
    float m_DefaultShakeIntensity = 0.15f;
    float m_DefaultDuration = 0.2f;
    SequenceHandle m_ShakeCoroutine;

    void Shake(bool _FadeOut);
    // Stops the running shake, if any, and starts a new one.
    void Shake(float _Intensity, float _Duration, bool _FadeOut);

private:
    Sequence ShakeSequence(float _Intensity, float _Duration, bool _FadeOut);
    void TakeBackOffset();

    // The offset on the object right now (only between applying it and the drawn frame).
    Vector3 m_AppliedOffset{0.0f};
};

} // namespace CustomPackages
