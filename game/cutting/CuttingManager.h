#pragma once
// CuttingManager: runs the CUT phase. The level's holes are cut into the top plate one after
// another: for each, the torch comes down onto the hole's outline, and while the player holds
// anywhere it travels along the outline at the level's cutting speed. Obstacles may cross its
// way; each touch costs m_ObstaclePenalty of the phase score, shakes the camera and leaves a
// crack. When the outline is closed the torch rises, the plate gets the hole and the cut-out
// piece lifts and slides away; after the last hole the game moves on (OnCuttingDone). A hole
// whose outline leaves the plate is skipped and costs nothing.
//
// Input is read only while the torch is down and waiting or cutting; a press that was already
// down when it arrived does not cut: the player lets go and presses again, which the screen
// (CutView) asks for while such a finger is still down.

#include "game/core/EngineNames.h"
#include "game/core/SingletonMB.h"
#include "game/cutting/CutView.h"
#include "game/fsm/GamePhase.h"
#include "game/fsm/PhaseScore.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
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
class Crack;
class CuttingHole;
class GameManager;
class LevelData;
class MainCamera;
class MetalObject;
class MetalObject_Container;
class MetalObject_Shard;
class ObstacleWarning;
class PassiveManager;

class CuttingManager : public SingletonMB<CuttingManager>, public IPhaseScore {
    FORGE_OBJECT_TYPE(CuttingManager, Component)
public:
    // Spacing, along a hole's path, of the points of its outline.
    static constexpr float c_PathOffset = 0.05f;

    std::shared_ptr<const Sprite> m_EndPicto;
    Ref<MetalObject_Shard> m_ShardPrefab;
    float m_HapticsRate = 0.0f; // least seconds between two light pulses while cutting
    Ref<AObstacle> m_LineObstaclePrefab;
    Ref<AObstacle> m_FollowObstaclePrefab;
    float m_ObstaclePenalty = 0.0f;
    Ref<Crack> m_CrackPrefab;
    float m_UpShardDuration = 0.0f;
    float m_UpShardOffset = 0.0f;
    float m_UpShardMaxAngle = 0.0f;
    AnimationCurve m_UpShardCurve;
    float m_BackShardDuration = 0.0f;
    float m_BackShardOffset = 0.0f;
    AnimationCurve m_BackShardCurve;

    Ref<GameManager> m_GameManager;
    Ref<PassiveManager> m_PassiveManager;
    Ref<MainCamera> m_MainCamera;
    Ref<CutView> m_CutView;
    Ref<ObstacleWarning> m_ObstacleWarning; // beside this component: the obstacle coming
    std::shared_ptr<const LevelData> m_LevelData;
    Ref<MetalObject_Container> m_Container;
    Ref<MetalObject> m_MetalObject;
    std::vector<Ref<AObstacle>> m_Obstacles; // of the current hole
    float m_Score = 0.0f;
    float m_HapticTime = 0.0f;
    SoundLoop m_TorchSound; // while the flame cuts
    bool m_IsPlaying = false;   // the torch is down: input is read
    bool m_IsInputHold = false; // a press that began while playing is still held
    bool m_AskedForFreshPress = false; // this hole's torch met a finger held from before
    int32_t m_StepIndex = 0;    // the current hole
    std::shared_ptr<std::vector<Vector3>> m_Points; // the current hole's outline

    // A cutting level's speed and its holes: each a CuttingHole with a path that encloses
    // something and fits a plate.
    static void CheckLevel(const LoadContext& _Context, const LevelData& _Level);
    // The holes lie inside the plate the level works and clear of each other.
    static void CheckHolesOnPlate(const LoadContext& _Context, const LevelData& _Level);

    void Awake() override;
    void Update() override;

    // From the cut object's probe: the torch touched _Obstacle.
    void OnObstacleTouched(AObstacle* _Obstacle);
    float GetScore() const { return m_Score; }

    ScoredPhase GetScoredPhase() const override { return ScoredPhase::CUTTING; }
    float GetPhaseScore() const override { return m_Score; }
    std::shared_ptr<const Sprite> GetEndPicto() const override { return m_EndPicto; }

private:
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    void OnCutStarted();
    void InitStep();
    void ObstacleInit(const CuttingHole& _Hole);
    void OnPlayCutDone();
    void ReadInput();
    // Shows the obstacle the torch is about to meet, while it is down.
    void WatchObstacles();
    // What the screen asks of the player this frame; the first time a hole's torch meets a
    // finger held from before, the log says so.
    CutPrompt ChoosePrompt();
    void OnCutComplete();
    void OnStopCutDone();
    Sequence RemoveShard(Ref<MetalObject_Shard> _Shard);
    EventSubscription m_PhaseSubscription;
};

} // namespace Game
