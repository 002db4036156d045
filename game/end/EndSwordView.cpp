/*
 * Runs the hint and the icon row of the sword challenge. Show empties the icon list and restarts
 * the moving hand. After it, InstantiateSwordPicture appends one icon per call, and the place in
 * that list is the index ChangeSwordPicture takes. The hand's path and its fade are separate
 * sequences, one moving the transform, the other acting on the group.
 */
#include "game/end/EndSwordView.h"
#include "game/end/EndMotion.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/math/Elementary.h"
#include "platform/math/Mathf.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Game {

FORGE_DEFINE_TYPE(EndSwordView)

void EndSwordView::DeclareFields(Fields<EndSwordView>& _Fields)
{
    _Fields.Add("m_SwordPicture", &EndSwordView::m_SwordPicture);
    _Fields.Add("m_SwordPictureParent", &EndSwordView::m_SwordPictureParent);
    _Fields.Add("m_HandGroup", &EndSwordView::m_HandGroup);
    _Fields.Add("m_HandShowDuration", &EndSwordView::m_HandShowDuration);
    _Fields.Add("m_HandShowCurve", &EndSwordView::m_HandShowCurve);
    _Fields.Add("m_HandTr", &EndSwordView::m_HandTr);
    _Fields.Add("m_HandDuration", &EndSwordView::m_HandDuration);
    _Fields.Add("m_HandCenterExtent", &EndSwordView::m_HandCenterExtent);
    _Fields.Add("m_HandRadius", &EndSwordView::m_HandRadius);
}

void EndSwordView::Show()
{
    View::Show();
    m_SwordPictureList.clear();
    // An earlier run is stopped first, or two loops would move the same hand at once.
    StopSequence(m_FigureEight);
    m_FigureEight = StartSequence(FigureEight());
}

void EndSwordView::InstantiateSwordPicture() { m_SwordPictureList.push_back(Instantiate(*m_SwordPicture, m_SwordPictureParent.Get())); }

void EndSwordView::ChangeSwordPicture(int _Index, const Color& _Color)
{
    // With three icons, 0 to 2 are taken; -1 and 3 change nothing.
    if (_Index >= 0 && static_cast<size_t>(_Index) < m_SwordPictureList.size()) m_SwordPictureList[static_cast<size_t>(_Index)]->m_Color = _Color;
}

void EndSwordView::HideHand() { StartSequence(FadeOutHand(m_HandGroup, m_HandShowDuration, m_HandShowCurve)); }

Sequence EndSwordView::FigureEight()
{
    // The two loops meet without a jump only when m_HandRadius equals m_HandCenterExtent: with
    // both at 100, x runs from -200 through 0 to 200 and back.
    struct Arc {
        float centre; // along x, in units of m_HandCenterExtent
        float from;
        float to;
    };
    // Over the left loop, under the right one, over it back to the middle, under the left one home.
    const Arc arcs[] = {{-1.0f, Mathf::PI, 0.0f}, {1.0f, Mathf::PI, 2.0f * Mathf::PI}, {1.0f, 0.0f, Mathf::PI}, {-1.0f, 2.0f * Mathf::PI, Mathf::PI}};
    const float quarter = m_HandDuration / 4.0f;
    // Zero would divide by zero below and a negative value would drive t away from 1; the negated
    // test turns NaN away too.
    if (!(quarter > 0.0f)) co_return;
    while (true) {
        for (const Arc& arc : arcs) {
            for (float t = 0.0f; t < 1.0f;) {
                // What t overshoots is dropped at the next arc: with a quarter of 1 s and frames
                // of 0.3 s, an arc takes 4 frames, so 1.2 s.
                t += Time::DeltaTime() / quarter;
                const float angle = Mathf::Lerp(arc.from, arc.to, t);
                m_HandTr->SetAnchoredPosition(Vector2(arc.centre * m_HandCenterExtent, 0.0f) + Vector2(Mathf::Cos(angle), Mathf::Sin(angle)) * m_HandRadius);
                co_await NextFrame();
            }
        }
    }
}

} // namespace Game
