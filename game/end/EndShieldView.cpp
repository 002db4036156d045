/*
 * Shows the state of the parry challenge and leaves the timing and verdicts to its caller. Start
 * hides the mark, empties the icon list and sets the hand pulsing until HideHand has faded it.
 * Icons are appended and later found by position, so they must be made in attack order before they
 * are coloured.
 */
#include "game/end/EndShieldView.h"
#include "game/end/EndMotion.h"
#include "game/screens/TutorialHand.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Game {

FORGE_DEFINE_TYPE(EndShieldView)

void EndShieldView::DeclareFields(Fields<EndShieldView>& _Fields)
{
    _Fields.Add("m_ExclamationMark", &EndShieldView::m_ExclamationMark);
    _Fields.Add("m_ArrowPicture", &EndShieldView::m_ArrowPicture);
    _Fields.Add("m_ArrowPictureParent", &EndShieldView::m_ArrowPictureParent);
    _Fields.Add("m_HandGroup", &EndShieldView::m_HandGroup);
    _Fields.Add("m_HandShowDuration", &EndShieldView::m_HandShowDuration);
    _Fields.Add("m_HandShowCurve", &EndShieldView::m_HandShowCurve);
    _Fields.Add("m_TutoHandTr", &EndShieldView::m_TutoHandTr);
    _Fields.Add("m_TutoHandScaleFactor", &EndShieldView::m_TutoHandScaleFactor);
    _Fields.Add("m_TutoHandScaleDuration", &EndShieldView::m_TutoHandScaleDuration);
    _Fields.Add("m_TutoHandScaleCurve", &EndShieldView::m_TutoHandScaleCurve);
}

void EndShieldView::Start()
{
    ChangeDisplayExclamationMark(false);
    m_ArrowPictureList.clear();
    // Until the hand has faded away.
    StartSequence(PulseTutorialHand(m_TutoHandTr, m_TutoHandScaleFactor, m_TutoHandScaleDuration, m_TutoHandScaleCurve,
                                    [this] { return m_HandGroup->m_Alpha > 0.0f; }));
}

// The fade leaves the group's alpha at 0, which is also the condition that ends the pulse begun in
// Start.
void EndShieldView::HideHand() { StartSequence(FadeOutHand(m_HandGroup, m_HandShowDuration, m_HandShowCurve)); }

void EndShieldView::InstantiateArrowPicture() { m_ArrowPictureList.push_back(Instantiate(*m_ArrowPicture, m_ArrowPictureParent.Get())); }

// Gives null for an index outside the list, which both callers check: with 3 icons, indices 0 to 2
// are valid and 3 gives null.
Image* EndShieldView::ArrowPicture(int _Index) const
{
    if (_Index < 0 || static_cast<size_t>(_Index) >= m_ArrowPictureList.size()) return nullptr;
    return m_ArrowPictureList[static_cast<size_t>(_Index)].Get();
}

void EndShieldView::ChangeArrowPicture(int _Index, const Color& _Color)
{
    if (Image* icon = ArrowPicture(_Index)) icon->m_Color = _Color;
}

void EndShieldView::ActivateGoldenArrow(int _Index)
{
    Image* icon = ArrowPicture(_Index);
    // The child count is checked first, since a template without the decoration has no child 0.
    if (icon && icon->GetTransform()->GetChildCount() > 0) icon->GetTransform()->GetChild(0)->GetGameObject()->SetActive(true);
}

void EndShieldView::ChangeDisplayExclamationMark(bool _Visible) { m_ExclamationMark->GetGameObject()->SetActive(_Visible); }

void EndShieldView::SetExclamationMarkColor(const Color& _Color) { m_ExclamationMark->m_Color = _Color; }

Sequence EndShieldView::Flashing(float _Duration, float _Rate)
{
    // Red, green and blue are reused in each step; alpha alone is worked out anew.
    const Color start = m_ExclamationMark->m_Color;
    float f = 0.0f;
    for (float t = 0.0f; t < 1.0f;) {
        t += Time::DeltaTime() / _Duration;
        f += Time::DeltaTime() / _Rate;
        const float alpha = m_ExclamationMark->m_Color.a;
        const float phase = Mathf::Fmod(f, _Rate);
        // The mark's present alpha picks the branch. With _Rate 0.5 and frames of 0.1 seconds the
        // phase runs 0.2, 0.4, 0.1: a full mark goes to 0.8, then, being below 1, to 0.4 and 0.1.
        m_ExclamationMark->m_Color = Color(Vector3(start), alpha < 1.0f ? Mathf::Lerp(0.0f, 1.0f, phase) : Mathf::Lerp(1.0f, 0.0f, phase));
        co_await NextFrame();
    }
}

} // namespace Game
