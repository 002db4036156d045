#pragma once
// PouringView: the screen of the pouring phase. The step counter, a row of metal buttons (one
// per metal still available), the pour button the player holds down to pour, the empty-mould
// button and the hints of the first level. Player actions go to PouringManager, which drives
// the screen.

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"
#include "game/screens/View.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <memory>
#include <vector>

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
} // namespace Engine

namespace Game {

class MetalButton;
class MetalData;
class PouringManager;

class PouringView : public View<PouringView> {
    FORGE_OBJECT_TYPE(PouringView, ViewBase)
public:
    // Seconds the metal row takes to fade in or out.
    static constexpr float c_MetalFadeDuration = 0.4f;

    Ref<Text> m_StepText;
    Ref<Button> m_TrashButton;
    Ref<MetalButton> m_MetalButton; // template of one metal button
    Ref<RectTransform> m_MetalContainer;
    Ref<CanvasGroup> m_MetalContainerGroup;
    Ref<GameObject> m_TutoColorArrow;
    Ref<GameObject> m_TutoColorText;
    Ref<GameObject> m_TutoPourText;
    Ref<GameObject> m_PourButton;
    Color m_HighlightTutoColor{1.0f};
    Ref<PouringManager> m_PouringManager;
    std::vector<Ref<MetalButton>> m_MetalButtons; // in display order
    bool m_IsSpreadable = false;
    bool m_AreMetalButtonsEnabled = false;

    // The screen's own set-up, then the metal row starts transparent and out of reach.
    void Awake() override;
    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::POURING; }

    void SetStep(int _Step, int _TotalStep);
    void SetSpreadable(bool _IsSpreadable) { m_IsSpreadable = _IsSpreadable; }
    void EnableTrashButton(bool _Enable);
    void SetActiveTrashButton(bool _Active);
    void SetActivePourButton(bool _Active);
    void EnablePourTuto(bool _Enable);
    void EnableColorTuto(bool _Enable);
    void EnableMetalButtons(bool _Enable);
    bool AreMetalButtonsEnabled() const { return m_AreMetalButtonsEnabled; }
    void RegisterMetal(std::shared_ptr<const MetalData> _MetalData, bool _Selected);
    void UnregisterMetal(const std::shared_ptr<const MetalData>& _MetalData);
    void ClearMetalButtons();

    // Player actions.
    void OnSpreadDown();
    void OnSpreadUp();
    void OnTrash();
    void SelectMetal(std::shared_ptr<const MetalData> _MetalData);

private:
    Sequence FadeMetalButtons(bool _Enable);
    EventSubscription m_PressSubscription;
    EventSubscription m_ReleaseSubscription;
    EventSubscription m_TrashSubscription;
};

} // namespace Game
