#pragma once
// ForgeView: the screen of the forging phase. A row of tool buttons, the turn-over button, the
// validation button, a restart button, the first level's hints and the hand that draws a
// figure eight over the plate to show that the tool is dragged. Player actions go to
// ForgeManager, which drives the screen.

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"
#include "game/screens/View.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"

#include <vector>

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
} // namespace Engine

namespace Game {

class ForgeManager;
class ToolButtonView;
class ToolData;

class ForgeView : public View<ForgeView> {
    FORGE_OBJECT_TYPE(ForgeView, ViewBase)
public:
    // Opacity of the turn-over and validation buttons while the tutorial holds them back.
    static constexpr float c_UnavailableAlpha = 0.35f;

    Ref<ToolButtonView> m_ToolButtonView; // template of one tool button
    Ref<RectTransform> m_ToolButtonContainer;
    Ref<Button> m_ReturnButton;
    Ref<RectTransform> m_ReturnIconTr;
    Ref<Button> m_ValidationButton;
    Ref<Button> m_RestartButton;
    Ref<GameObject> m_TutoTool;
    Ref<GameObject> m_TutoReturn;
    Ref<GameObject> m_TutoValidation;
    Ref<CanvasGroup> m_HandGroup;
    Ref<RectTransform> m_HandTr;
    float m_HandDuration = 0.0f; // one figure eight
    float m_HandCenterExtent = 0.0f;
    float m_HandRadius = 0.0f;
    float m_HandShowDuration = 0.0f;
    AnimationCurve m_HandShowCurve;

    Ref<ForgeManager> m_ForgeManager;
    std::vector<Ref<ToolButtonView>> m_ToolButtons;
    bool m_IsReturned = false; // the turn-over icon is mirrored

    void Awake() override;
    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::FORGE; }

    void RegisterTool(const ToolData& _ToolData, bool _Enabled, int _LevelIndex);
    void SelectTool(int _Index, bool _Animated);
    void OnToolButton(int _Index);
    void ShowToolHint(bool _Show);
    void ShowReturnHint(bool _Show);
    void ShowValidationHint(bool _Show);
    void SetReturnInteractable(bool _Interactable);
    void SetValidationInteractable(bool _Interactable);
    void ShowHand(bool _Show);

    void OnReturnButton();
    void OnValidationButton();
    void OnRestartButton();

private:
    static void SetInteractable(Button& _Button, bool _Interactable);
    Sequence FadeHand(bool _Show);
    Sequence FigureEight();
    EventSubscription m_ReturnSubscription;
    EventSubscription m_ValidationSubscription;
    EventSubscription m_RestartSubscription;
};

} // namespace Game
