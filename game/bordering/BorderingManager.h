#pragma once
// BorderingManager: runs the BORDER phase. The edge of the forged plate is sharpened in one
// pass: the grinder comes down beside the start of the edge, and while the player holds
// anywhere it grinds its way along at the level's bordering speed; letting go stops the blade
// and moves the grinder aside. Obstacles run along the edge towards it; each touch costs
// m_ObstaclePenalty of the phase score, shakes the camera and leaves a crack. When the whole
// edge is ground the game moves on (OnBorderingDone).
//
// The second level teaches the release: the first obstacle slows as it nears the grinder from
// ahead and stops in front of it, the blade will not grind until the player has let go, and a
// hint says so. Input is read only once the grinder is down; a finger already down then grinds
// at once.

#include "game/core/EngineNames.h"
#include "game/core/SingletonMB.h"
#include "game/fsm/GamePhase.h"
#include "game/fsm/PhaseScore.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"
#include "platform/services/Audio.h"

#include <memory>
#include <vector>

namespace Engine {
class LoadContext;
class Sprite;
} // namespace Engine

namespace Game {

class AObstacle;
class BorderView;
class Crack;
class ForgeManager;
class GameManager;
class LevelData;
class MainCamera;
class MetalObject;
class ObstacleWarning;
class PassiveManager;

class BorderingManager : public SingletonMB<BorderingManager>, public IPhaseScore {
    FORGE_OBJECT_TYPE(BorderingManager, Component)
public:
    enum class TutorialStep : int32_t { START = 0, HOLD = 1, OBSTACLE_STOPPED = 2, RELEASE = 3 };

    std::shared_ptr<const Sprite> m_EndPicto;
    float m_HapticsRate = 0.0f; // least seconds between two light pulses while grinding
    Ref<AObstacle> m_ObstaclePrefab;
    float m_ObstaclePenalty = 0.0f;
    Ref<Crack> m_CrackPrefab;
    float m_MinDistTuto = 0.0f; // the tutorial starts slowing the first obstacle this close

    Ref<GameManager> m_GameManager;
    Ref<PassiveManager> m_PassiveManager;
    Ref<ForgeManager> m_ForgeManager;
    Ref<MainCamera> m_MainCamera;
    Ref<BorderView> m_BorderView;
    Ref<ObstacleWarning> m_ObstacleWarning; // beside this component: the obstacle coming
    std::shared_ptr<const LevelData> m_LevelData;
    Ref<MetalObject> m_LevelObject;
    std::vector<Ref<AObstacle>> m_Obstacles;
    float m_Score = 0.0f;
    bool m_IsPlaying = false; // the grinder is down: input is read
    float m_HapticTime = 0.0f;
    SoundLoop m_GrinderSound; // while the wheel spins on the edge
    bool m_HasTuto = false;
    TutorialStep m_TutorialStep = TutorialStep::START;
    float m_ObsBaseSpeed = 0.0f; // the first obstacle's speed, given back on a release

    // A bordering level's speed, and its plate's border part: the lines, the grinder and the
    // spots of the obstacles that run along the edge (the second level's lesson is about them,
    // and every bordering level has some).
    static void CheckLevel(const LoadContext& _Context, const LevelData& _Level);

    void Awake() override;
    void Update() override;

    // From the border object's probe: the grinder touched _Obstacle.
    void OnObstacleTouched(AObstacle* _Obstacle);
    float GetScore() const { return m_Score; }
    // Whether the tutorial's obstacle comes at the grinder from ahead (world positions).
    static bool IsObstacleAhead(const Vector3& _Tool, const Vector3& _Obstacle);

    ScoredPhase GetScoredPhase() const override { return ScoredPhase::BORDERING; }
    float GetPhaseScore() const override { return m_Score; }
    std::shared_ptr<const Sprite> GetEndPicto() const override { return m_EndPicto; }

private:
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    void OnBorderStarted();
    void ObstacleInit();
    void OnPlayBorderDone();
    void OnHold();
    void OnRelease();
    void TutorialSlowDown();
    // Shows the obstacle the grinder is about to meet, while it is down.
    void WatchObstacles();
    void OnStopBorderDone();
    EventSubscription m_PhaseSubscription;
};

FORGE_ENUM_NAMES(BorderingManager::TutorialStep, START, HOLD, OBSTACLE_STOPPED, RELEASE)

} // namespace Game
