#pragma once
// The precision bar of the success screen: a percentage, a fill, and a colour per band.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Game {

class BarSystem : public Component {
    FORGE_OBJECT_TYPE(BarSystem, Component)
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

    // "87.50%", the fill, and the colour of the first band holding the value (else unchanged).
    void SetPrecision(float _Precision);
};

// The bar as the success and validation screens both draw it.
void ShowPrecision(Text& _PrecisionText, Image& _FillMask, Image& _FillImage, const std::vector<BarSystem::PrecisionStep>& _Steps, float _Precision);

} // namespace Game
