#pragma once
// Screens. Every screen fades in and out on its canvas group and tells the class-wide events of
// its own class when it is shown, hidden, and when a fade has finished.
//
// A screen starts hidden (opacity 0, not interactable, letting input through). Show fades it in
// over m_FadeInDuration, from opacity 0 even if it was already visible; Hide fades it out if it
// is visible. During a fade the screen takes no input; after a fade in it is interactable, after
// a fade out it lets input through.

#include "game/core/EngineNames.h"
#include "game/core/SingletonMB.h"
#include "game/fsm/GamePhase.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace Engine {
class CanvasGroup;
} // namespace Engine

namespace Game {

class ViewBase : public Component {
    FORGE_OBJECT_TYPE(ViewBase, Component)
public:
    float m_FadeInDuration = 0.3f;
    float m_FadeOutDuration = 0.3f;
    Ref<CanvasGroup> m_Group;
    bool m_Visible = false;
    float m_StartTime = 0.0f;
    float m_Duration = 0.0f;
    bool m_InTransition = false;

    // The creation hook runs Init, so every screen starts hidden.
    void Awake() override;
    virtual void Init();
    virtual void Show();
    virtual void Hide();
    void Transition(bool _Visible);
    // A fade under way ends now, as it would have at its end.
    void FinishTransition();
    void Update() override;

    // The phases a screen belongs to. The screen binding (UIBinding) shows a screen when one of
    // its phases is entered and hides it when that phase is left; a screen that stays up once
    // shown (the currency, the result screens) answers false in HidesOnLeaving. Screens of no
    // phase (the gauge) are shown and hidden by the code that uses them.
    virtual bool ShowsIn(GamePhase _Phase) const { return false; }
    virtual bool HidesOnLeaving(GamePhase _Phase) const { return ShowsIn(_Phase); }
    // Called by the binding on entering one of the screen's phases. _LevelIndex is the saved
    // level number read when MENU was entered, for the screens that name the level.
    virtual void ShowInPhase(GamePhase _Phase, int32_t _LevelIndex) { Show(); }

protected:
    virtual void RaiseShow() {}
    virtual void RaiseHide() {}
    virtual void RaiseTransitionFinished() {}
};

// A screen class T; Base is ViewBase or a shared kind of screen built on it (ResultView).
template <class T, class Base = ViewBase>
class View : public SingletonMB<T, Base> {
public:
    // One set of events per screen class.
    static Event<>& OnShow()
    {
        static Event<> event;
        return event;
    }
    static Event<>& OnHide()
    {
        static Event<> event;
        return event;
    }
    static Event<>& OnTransitionFinished()
    {
        static Event<> event;
        return event;
    }

protected:
    void RaiseShow() override { OnShow().Invoke(); }
    void RaiseHide() override { OnHide().Invoke(); }
    void RaiseTransitionFinished() override { OnTransitionFinished().Invoke(); }
};

} // namespace Game
