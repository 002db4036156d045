#pragma once
// PhaseWatch: this build of the game may not have every phase yet. When the level has been in
// a phase that no controller in the scene runs (IPhaseController) for m_Patience seconds, the
// watch says so once: a line in the log and m_Notice (with m_NoticeText) on the screen. A phase that has its
// controller never sets it off, so the notice goes quiet by itself as the phases land.

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

#include <string>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace Game {

class PhaseWatch : public Component {
    FORGE_OBJECT_TYPE(PhaseWatch, Component)
public:
    // Longer than any transition takes, so a phase whose controller has not said it runs the
    // phase still passes before the watch speaks.
    float m_Patience = 5.0f;
    Ref<GameObject> m_Notice; // hidden until the watch speaks
    Ref<Text> m_NoticeText;

    void Awake() override;
    void Update() override;

    // The sentence for a phase nothing runs.
    static std::string NoticeFor(GamePhase _Phase);

private:
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    EventSubscription m_PhaseSubscription;
    GamePhase m_Phase = GamePhase::MENU;
    float m_EnteredAt = 0.0f;
    bool m_Unrun = false; // no controller runs m_Phase
    bool m_Said = false;
};

} // namespace Game
