#pragma once
// UIBinding: hides the screens of the old phase and shows those of the new one on every phase
// change. Screens say which phases they belong to (ViewBase::ShowsIn), so the binding knows no
// screen by name: it asks every screen of the scene.

#include "game/core/EngineNames.h"
#include "game/core/SingletonMB.h"
#include "game/fsm/GamePhase.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace Engine {
class RectTransform;
} // namespace Engine

namespace Game {

class UIBinding : public SingletonMB<UIBinding> {
    FORGE_OBJECT_TYPE(UIBinding, Component)
public:
    Ref<RectTransform> m_RectTransform; // the canvas
    int32_t m_LevelIndex = 0;           // the saved level number, read when MENU is entered

    void Awake() override;

private:
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    EventSubscription m_PhaseSubscription;
};

} // namespace Game
