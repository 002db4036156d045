#pragma once
// EndSwordView: the screen of the sword challenge: a hand drawing a figure eight until the first
// touch, and a row of icons, one per enemy, coloured by whether it was cut or its attack landed.

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"
#include "game/screens/View.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace Engine

namespace Game {

class EndSwordView : public View<EndSwordView> {
    FORGE_OBJECT_TYPE(EndSwordView, ViewBase)
public:
    Ref<Image> m_SwordPicture; // template of one enemy icon
    Ref<RectTransform> m_SwordPictureParent;
    Ref<CanvasGroup> m_HandGroup;
    float m_HandShowDuration = 0.0f;
    AnimationCurve m_HandShowCurve;
    Ref<RectTransform> m_HandTr;
    float m_HandDuration = 0.0f; // one whole figure eight
    float m_HandCenterExtent = 0.0f;
    float m_HandRadius = 0.0f;
    std::vector<Ref<Image>> m_SwordPictureList;

    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::END_SWORD; }
    // Fades in with an empty icon row and starts the figure eight.
    void Show() override;

    void InstantiateSwordPicture();
    // Icons that were never made are left alone.
    void ChangeSwordPicture(int _Index, const Color& _Color);
    // The fade of the hint; the figure eight goes on under it.
    void HideHand();

private:
    Sequence FigureEight();
    SequenceHandle m_FigureEight;
};

} // namespace Game
