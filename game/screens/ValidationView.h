#pragma once
// ValidationView: the screen of a failed validation. The object is shown to the camera while
// the precision bar fills up to the score, beside a marker at the pass threshold, so the player
// sees how far the work fell short. The bar is drawn as the success screen's is (BarSystem).

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"
#include "game/screens/BarSystem.h"
#include "game/screens/View.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

#include <vector>

namespace Engine {
class Image;
class RectTransform;
class Text;
} // namespace Engine

namespace Game {

class ValidationView : public View<ValidationView> {
    FORGE_OBJECT_TYPE(ValidationView, ViewBase)
public:
    // A colour band, as the success screen's bar has them.
    using PrecisionStep = BarSystem::PrecisionStep;

    Ref<Text> m_PrecisionText;
    Ref<Image> m_FillMask;
    Ref<Image> m_FillImage;
    std::vector<PrecisionStep> m_Steps;
    Ref<RectTransform> m_BarTr;
    // Anchored at the bar's left edge, so its anchored x is the distance along the bar.
    Ref<RectTransform> m_ThresholdTr;

    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::VALIDATION; }

    // Puts the marker at _Threshold (0..1) of the bar's width.
    void SetThreshold(float _Threshold);
    // "87.50%", the fill, and the colour of the first band holding the value (else unchanged).
    void SetPrecision(float _Precision);
};

} // namespace Game
