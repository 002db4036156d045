#pragma once
// ValidationView: the screen of a failed validation. The object is shown to the camera while
// the precision bar fills up to the score, beside a marker at the pass threshold, so the player
// sees how far the work fell short. The bar is drawn as the success screen's is (BarSystem).

#include "game/flow/View.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <vector>

namespace Game {

class ValidationView : public View<ValidationView> {
    FORGE_OBJECT_TYPE(ValidationView, ViewBase)
public:
    // A colour band; both bounds (fractions 0..1) are inclusive.
    class PrecisionStep {
        FORGE_RECORD_TYPE(PrecisionStep)
    public:
        Vector2 m_PercentRange{0.0f};
        Color m_Color{1.0f};
    };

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
