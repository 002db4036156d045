#pragma once
// ForgeManager: runs the FORGE phase. The cooled plate lies in its holder; the player picks a
// hammer-like tool and drags it against the plate's edge to push the outline towards the target
// shape. A button turns the object over to work the other side, another ends the phase. The
// phase's score is the forging precision. The first level teaches it step by step: choose a
// tool, forge to half the pass mark, turn the object over, forge to the pass mark, validate.

#include "game/core/EngineNames.h"
#include "game/core/SingletonMB.h"
#include "game/fsm/GamePhase.h"
#include "game/fsm/PhaseScore.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"

#include <memory>
#include <vector>

namespace Engine {
class LoadContext;
class Sprite;
} // namespace Engine

namespace Game {

class ForgeView;
class GameManager;
class LevelData;
class MetalObject;
class MetalObject_Container;
class PassiveManager;
class Tool;
class ToolData;

class ForgeManager : public SingletonMB<ForgeManager>, public IPhaseScore {
    FORGE_OBJECT_TYPE(ForgeManager, Component)
public:
    enum class TutorialStep : int32_t { TOOL_CHOICE = 0, FIRST_FORGE = 1, WAIT_TO_RETURN = 2, SECOND_FORGE = 3, WAIT_TO_VALIDATE = 4 };

    std::shared_ptr<const Sprite> m_EndPicto;
    Vector3 m_InputCenter{0.0f}; // the rectangle the tool may move in (x and z)
    Vector3 m_InputRect{0.0f};
    float m_ToolSpeed = 0.0f;
    float m_SoftForgeSpeedFactor = 0.0f; // pushing metal that lies outside the target
    float m_HardSpeedFactor = 0.0f;      // pushing into the target (also the look-ahead scale)
    float m_ErrorPercentTolerance = 0.0f;
    Vector3 m_ToolSpot{0.0f};
    AnimationCurve m_ReturnCurve;
    float m_HapticsRate = 0.0f;

    Ref<GameManager> m_GameManager;
    Ref<PassiveManager> m_PassiveManager;
    Ref<ForgeView> m_ForgeView;
    Ref<MetalObject_Container> m_ObjectContainer; // the holder
    Ref<MetalObject> m_LevelObject;
    std::shared_ptr<const LevelData> m_LevelData;
    std::vector<std::shared_ptr<const ToolData>> m_Tools;
    Ref<Tool> m_CurrentTool;
    bool m_IsTutorial = false;
    TutorialStep m_TutorialStep = TutorialStep::TOOL_CHOICE;
    bool m_IsReturningKey = false;
    bool m_IsToolChosen = false;
    bool m_IsHandDisplayed = false;
    bool m_IsKeyReturned = false;

    // A forging level offers tools, each with its template and its button's icon.
    static void CheckLevel(const LoadContext& _Context, const LevelData& _Level);

    void Awake() override;

    // From the screen.
    void OnSelectTool(int _Index);
    void OnReturnKey();
    void Validation();

    // From the tool: the step the tool may make of the one it asks for.
    Vector3 MoveTool(const Vector3& _Offset);
    void MoveToolEnd();

    float GetScore() const;
    float GetSoftSpeedFactor() const { return m_SoftForgeSpeedFactor; }
    // Nothing may be pushed into the target in the tutorial.
    float GetHardSpeedFactor() const { return m_IsTutorial ? 0.0f : m_HardSpeedFactor; }
    bool IsTutorial() const { return m_IsTutorial; }
    Ref<MetalObject> GetLevelObject() const { return m_LevelObject; }

    ScoredPhase GetScoredPhase() const override { return ScoredPhase::FORGING; }
    float GetPhaseScore() const override { return GetScore(); }
    std::shared_ptr<const Sprite> GetEndPicto() const override { return m_EndPicto; }

private:
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    void OnForgeStarted();
    void ChangeTool(int _Index);
    void ShowHand(bool _Show);
    Sequence ReturnKey();
    EventSubscription m_PhaseSubscription;
};

FORGE_ENUM_NAMES(ForgeManager::TutorialStep, TOOL_CHOICE, FIRST_FORGE, WAIT_TO_RETURN, SECOND_FORGE, WAIT_TO_VALIDATE)

} // namespace Game
