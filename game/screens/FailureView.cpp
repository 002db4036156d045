/*
 * Fills the failure screen's title and advice from the scores of a failed check. Awake puts up the
 * general advice first, so the screen has text even if SetJudgedPhases is not called. That call
 * replaces it with the words for the lowest score, or falls back to the general advice.
 */
#include "game/screens/FailureView.h"
#include "platform/assets/Fields.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Game {

FORGE_DEFINE_TYPE(FailureView)
FORGE_DEFINE_TYPE(FailureView::PhaseHint)

void FailureView::PhaseHint::DeclareFields(Fields<PhaseHint>& _Fields)
{
    _Fields.Add("m_Phase", &PhaseHint::m_Phase);
    _Fields.Add("m_Title", &PhaseHint::m_Title);
    _Fields.Add("m_Advice", &PhaseHint::m_Advice);
}

void FailureView::DeclareFields(Fields<FailureView>& _Fields)
{
    _Fields.Add("m_TitleText", &FailureView::m_TitleText);
    _Fields.Add("m_AdviceText", &FailureView::m_AdviceText);
    _Fields.Add("m_DefaultAdvice", &FailureView::m_DefaultAdvice);
    _Fields.Add("m_PhaseHints", &FailureView::m_PhaseHints);
}

void FailureView::Awake()
{
    ResultView::Awake();
    ShowDefault();
}

void FailureView::ShowDefault()
{
    m_TitleText->m_Text.clear();
    m_AdviceText->m_Text = m_DefaultAdvice;
}

void FailureView::SetJudgedPhases(const std::vector<std::pair<ScoredPhase, float>>& _Scores)
{
    // min_element returns the end iterator for an empty list, and the code below would dereference
    // it.
    if (_Scores.empty()) {
        ShowDefault();
        return;
    }
    const auto weakest = std::min_element(_Scores.begin(), _Scores.end(), [](const auto& _A, const auto& _B) { return _A.second < _B.second; });
    const auto hint = std::find_if(m_PhaseHints.begin(), m_PhaseHints.end(), [&](const PhaseHint& _Hint) { return _Hint.m_Phase == weakest->first; });
    if (hint == m_PhaseHints.end()) {
        Log::Error("FailureView: no m_PhaseHints entry for the " + EnumName(weakest->first) + " phase; the general advice is shown");
        ShowDefault();
        return;
    }
    std::string title = hint->m_Title;
    // Clamping comes before scaling, so a score of 1.2 reads 100 and -0.1 reads 0; 0.424 reads 42.
    const std::string percent = std::to_string(Mathf::RoundToInt(Mathf::Clamp01(weakest->second) * 100.0f));
    // The search resumes after the inserted digits, so every placeholder is replaced and the
    // inserted text is not scanned again.
    for (size_t at = title.find("{percent}"); at != std::string::npos; at = title.find("{percent}", at + percent.size())) {
        title.replace(at, std::string("{percent}").size(), percent);
    }
    m_TitleText->m_Text = title;
    m_AdviceText->m_Text = hint->m_Advice;
}

} // namespace Game
