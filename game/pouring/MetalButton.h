#pragma once
// MetalButton: one metal of the pouring screen, a swatch in the metal's colour with a selection
// ring. A tap chooses the metal.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

#include <memory>

namespace Engine {
class Button;
class Image;
} // namespace Engine

namespace Game {

class MetalData;
class PouringView;

class MetalButton : public Component {
    FORGE_OBJECT_TYPE(MetalButton, Component)
public:
    Ref<Image> m_Selector;   // the selection ring
    Ref<Image> m_ColorImage; // the swatch
    Ref<Button> m_Button;
    Ref<PouringView> m_PouringView;
    std::shared_ptr<const MetalData> m_MetalData;

    void Awake() override;
    void Init(std::shared_ptr<const MetalData> _MetalData);
    void EnableButton(bool _Enable);
    void OnSelect();
    void Select();
    void Unselect();
    // Shows the ring in the screen's hint colour, which stays until the ring is tinted again.
    void SetHighlightColor();
    const std::shared_ptr<const MetalData>& GetData() const { return m_MetalData; }

private:
    EventSubscription m_ClickSubscription;
};

} // namespace Game
