#pragma once
// EndShieldView: the screen of the shield challenge. A pulsing hand shows that a tap raises the
// shield, an exclamation mark warns of each attack (flashing towards its end), and a row of
// arrow icons, one per attack, is coloured by how each attack went; an icon's first child, if
// it has one, is the golden decoration of a perfect parry.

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

class EndShieldView : public View<EndShieldView> {
    FORGE_OBJECT_TYPE(EndShieldView, ViewBase)
public:
    Ref<Image> m_ExclamationMark;
    Ref<Image> m_ArrowPicture; // template of one arrow icon
    Ref<RectTransform> m_ArrowPictureParent;
    Ref<CanvasGroup> m_HandGroup;
    float m_HandShowDuration = 0.0f;
    AnimationCurve m_HandShowCurve;
    Ref<RectTransform> m_TutoHandTr;
    float m_TutoHandScaleFactor = 1.0f;
    float m_TutoHandScaleDuration = 0.0f; // one half-pulse
    AnimationCurve m_TutoHandScaleCurve;

    std::vector<Ref<Image>> m_ArrowPictureList;

    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::END_SHIELD; }
    void Start() override;

    void InstantiateArrowPicture();
    // Icons that were never made (more attacks than icons) are left alone.
    void ChangeArrowPicture(int _Index, const Color& _Color);
    void ActivateGoldenArrow(int _Index);
    void ChangeDisplayExclamationMark(bool _Visible);
    void SetExclamationMarkColor(const Color& _Color);
    // The mark blinks for _Duration seconds, keeping the colour it had when it began; the blink
    // phase advances by deltaTime / _Rate and wraps at _Rate. Run by the challenge's controller.
    Sequence Flashing(float _Duration, float _Rate);
    void HideHand();

private:
    Image* ArrowPicture(int _Index) const;
};

} // namespace Game
