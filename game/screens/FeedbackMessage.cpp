/*
 * Plays one of a list of configured messages by its index. Awake hides the shared text;
 * DisplayMessage checks the number, then starts PopUpMessage as a sequence of this component,
 * which enables the text, animates it and disables it again before calling the callback.
 */
#include "game/screens/FeedbackMessage.h"
#include "game/screens/PopUpMessage.h"
#include "platform/assets/Fields.h"
#include "platform/ui/Text.h"

namespace Game {

FORGE_DEFINE_TYPE(FeedbackMessage)
FORGE_DEFINE_TYPE(FeedbackMessage::GaugeStep)

void FeedbackMessage::GaugeStep::DeclareFields(Fields<GaugeStep>& _Fields)
{
    _Fields.Add("m_MessageText", &GaugeStep::m_MessageText);
    _Fields.Add("m_MessageColor", &GaugeStep::m_MessageColor);
}

void FeedbackMessage::DeclareFields(Fields<FeedbackMessage>& _Fields)
{
    _Fields.Add("m_MessageText", &FeedbackMessage::m_MessageText);
    _Fields.Add("m_MessagePopDuration", &FeedbackMessage::m_MessagePopDuration);
    _Fields.Add("m_MessageStayDuration", &FeedbackMessage::m_MessageStayDuration);
    _Fields.Add("m_MessagesData", &FeedbackMessage::m_MessagesData);
}

void FeedbackMessage::Awake() { m_MessageText->SetEnabled(false); }

void FeedbackMessage::DisplayMessage(int _MessageId, std::function<void()> _OnEnded)
{
    // Valid numbers run from 0 to size - 1: with three messages, 3 and -1 both throw and no
    // sequence starts.
    if (_MessageId < 0 || static_cast<size_t>(_MessageId) >= m_MessagesData.size()) {
        throw EngineError("feedback message " + std::to_string(_MessageId) + " does not exist on " + GetName() + " (" +
                          std::to_string(m_MessagesData.size()) + " messages)");
    }
    const GaugeStep& message = m_MessagesData[static_cast<size_t>(_MessageId)];
    // PopUpMessage takes the words and the colour by value, so the running sequence does not refer
    // to the list entry.
    StartSequence(PopUpMessage(m_MessageText, message.m_MessageText, message.m_MessageColor, m_MessagePopDuration, m_MessageStayDuration,
                               std::move(_OnEnded)));
}

} // namespace Game
