#pragma once
// FeedbackMessage: numbered pop-up messages the end challenges show after each enemy or attack.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Text;
} // namespace Engine

namespace Game {

class FeedbackMessage : public Component {
    FORGE_OBJECT_TYPE(FeedbackMessage, Component)
public:
    class GaugeStep {
        FORGE_RECORD_TYPE(GaugeStep)
    public:
        std::string m_MessageText;
        Color m_MessageColor{1.0f};
    };

    Ref<Text> m_MessageText;
    float m_MessagePopDuration = 0.0f;
    float m_MessageStayDuration = 0.0f;
    std::vector<GaugeStep> m_MessagesData;

    void Awake() override;
    // Pops up message number _MessageId; _OnEnded may be empty.
    void DisplayMessage(int _MessageId, std::function<void()> _OnEnded);
};

} // namespace Game
