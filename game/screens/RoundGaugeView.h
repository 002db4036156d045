#pragma once
// RoundGaugeView: the needle gauge of the soaking phase, with its bands and pop-up message.

#include "game/core/EngineNames.h"
#include "game/screens/View.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Game {

class RoundGaugeView : public View<RoundGaugeView> {
    FORGE_OBJECT_TYPE(RoundGaugeView, ViewBase)
public:
    // A band of the gauge: reached while the needle is below m_AngleThreshold.
    class GaugeStep {
        FORGE_RECORD_TYPE(GaugeStep)
    public:
        float m_AngleThreshold = 0.0f;
        std::string m_MessageText;
        Color m_MessageColor{1.0f};
        float m_Score = 0.0f;
    };

    Ref<RectTransform> m_GaugeTr;
    Ref<RectTransform> m_NeedleTr;
    Ref<Text> m_MessageText;
    Vector2 m_AngleRange{0.0f}; // needle angle at 0 % (x) and at 100 % (y)
    std::vector<GaugeStep> m_Steps;
    float m_MessagePopDuration = 0.0f;
    float m_MessageStayDuration = 0.0f;
    float m_CurrentAngle = 0.0f;

    // The screen's own set-up, then the message text is switched off.
    void Awake() override;
    void SetPercent(float _Percent);
    // The first band whose threshold is above the needle; the last band beyond them all.
    const GaugeStep& GetGaugeStep() const;
    void DisplayMessage(const std::string& _Message, const Color& _Color, std::function<void()> _OnEnded);
    Sequence DisplayMessageCoroutine(const std::string& _Message, const Color& _Color, std::function<void()> _OnEnded);
};

} // namespace Game
