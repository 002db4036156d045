#pragma once
// MainCamera: the camera rig. It moves to a placement per phase (and ends the three camera
// transitions MENU_TO_POURING, POURING_TO_PASSIVE and SOAKING_TRANSITION by itself), blends the
// projection with the projection changer, shakes on request, switches the front camera (which
// draws the "Front" layer over the main one) and plays the walking motion of the sword
// challenge. The rig is this component's object; the cameras are its children.

#include "game/core/EngineNames.h"
#include "game/core/SingletonMB.h"
#include "game/fsm/GamePhase.h"
#include "game/fsm/PhaseController.h"
#include "packages/custom/ChangeCameraProjectionType.h"
#include "packages/custom/ScreenShaker.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"

#include <optional>

namespace Engine {
class Camera;
class LoadContext;
} // namespace Engine

namespace Game {

class LevelData;
class MainCamera : public SingletonMB<MainCamera>, public IPhaseController {
    FORGE_OBJECT_TYPE(MainCamera, Component)
public:
    // The camera-ended transitions.
    bool RunsPhase(GamePhase _Phase) const override
    {
        return _Phase == GamePhase::MENU_TO_POURING || _Phase == GamePhase::SOAKING_TRANSITION || _Phase == GamePhase::POURING_TO_PASSIVE;
    }
    Ref<Camera> m_Camera;
    Ref<Camera> m_FrontCamera;
    Ref<CustomPackages::ScreenShaker> m_Shaker;
    Ref<CustomPackages::ChangeCameraProjectionType> m_CCPT;
    float m_WalkingMagnitude = 0.0f;
    float m_WalkingDuration = 1.0f;
    AnimationCurve m_WalkingCurve;
    Vector3 m_MainMenuPos{0.0f}, m_MainMenuRot{0.0f};
    Vector3 m_PouringPos{0.0f}, m_PouringRot{0.0f};
    float m_PouringFOV = 60.0f;
    Vector3 m_ForgePos{0.0f}, m_ForgeRot{0.0f};
    float m_ForgeFOV = 5.0f;
    Vector3 m_ObjectTransitionPos{0.0f}, m_ObjectTransitionRot{0.0f};
    float m_ObjectTransitionFOV = 60.0f;
    Vector3 m_SoakingPos{0.0f}, m_SoakingRot{0.0f};
    float m_SoakingFOV = 60.0f;
    Vector3 m_ValidationPos{0.0f}, m_ValidationRot{0.0f};
    // The failure presentation is seen in perspective with this value, whichever phase it follows.
    float m_ValidationFOV = 60.0f;
    float m_TransitionDuration = 1.0f;
    AnimationCurve m_TransitionCurve;
    float m_EndShieldFOV = 60.0f;
    float m_EndSwordFOV = 60.0f;
    float m_EndKeyFOV = 5.0f;

    // The level's end placement of the camera.
    static void CheckLevel(const LoadContext& _Context, const LevelData& _Level);

    void Awake() override;

    // The failure presentation's placement and projection; no phase change.
    void Validation();
    void Shake();
    void EnableFrontCamera(bool _Enable);
    // The up-and-down walk of the sword challenge, while the phase stays END_SWORD: started
    // here, or run by the challenge as its own sequence (so that it stops with the challenge).
    void Walking();
    Sequence WalkingMotion();

private:
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    void SetPlacement(const Vector3& _Position, const Vector3& _Rotation);
    Sequence Move(Vector3 _Position, Vector3 _Rotation, std::optional<GamePhase> _NextPhase);
    EventSubscription m_PhaseSubscription;
    // The phase the handler is dispatching: the far plane of sword levels is decided on it.
    GamePhase m_EnteringPhase = GamePhase::MENU;
};

} // namespace Game
