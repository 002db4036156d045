#pragma once

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace Engine {
class Transform;
} // namespace Engine

namespace Game {

class GameManager;
class MainCamera;
class MetalObject;

// What shows the score while a failed object is presented (the validation's bar); the scene's
// one is looked up when the container is made.
class IPrecisionDisplay {
public:
    virtual ~IPrecisionDisplay() = default;
    // Fills the bar up to _Precision over a time that grows with it; returns that time.
    virtual float PlayPrecision(float _Precision) = 0;
};

// MetalObject_Container: the stack of plates of a level's object, one per pour, bottom first.
// Phase controllers ask it for the top plate (the one they work on) and how high it sits.
//
// It also takes the validation's pass-or-fail decision and presents the object to the camera:
// on a failure close up while the precision bar fills (with the highlight of the target on a
// forged plate) before the failure is reported; on a success farther off, spinning.
class MetalObject_Container : public Component {
    FORGE_OBJECT_TYPE(MetalObject_Container, Component)
public:
    // Where the presentation puts the object, along the camera rig's forward axis.
    static constexpr float c_FailureDistance = 5.0f;
    static constexpr float c_SuccessDistance = 15.0f;
    // The move in front of the camera takes half a second.
    static constexpr float c_PresentationSpeed = 2.0f;
    // The plates face the camera: tipped back a quarter turn about the rig's x axis.
    static constexpr float c_PresentationPitch = 270.0f;

    std::vector<Ref<MetalObject>> m_Objects;
    Ref<GameManager> m_GameManager;
    Ref<MainCamera> m_MainCamera;
    Ref<IPrecisionDisplay> m_ValidationManager;
    float m_Score = 0.0f; // the score of the last validation, 0..1

    void Awake() override;

    void RegisterObject(MetalObject* _MetalObject);
    // The last registered plate, the top of the stack (none while the stack is empty).
    Ref<MetalObject> GetMetalObject() const;
    // World height of the top plate (0 while the stack is empty).
    float GetHeight() const;
    void RemoveBloom();

    // The decision, taken while PRE_VALIDATION is being entered: a score strictly above the
    // game's threshold passes on (GameManager::OnPreValidateDone); any other changes to
    // VALIDATION and presents the object, and the failure follows.
    void Validation(const Vector3& _PosOffset, float _Angle, float _RotDuration, float _Percent, GamePhase _PreviousPhase);
    // The success presentation; a key stays in its chest.
    void PlayValidationCoroutine(const Vector3& _PosOffset, float _Angle, float _RotDuration);
    // The end of the failure's highlight.
    void OnHighlightDone();
    // A presentation is on, from its start until the failure is reported (the spin never ends).
    bool IsPresenting() const { return m_IsPresenting; }
    // Ends the presentation where it is: the container goes back to its parent, keeping its
    // place in the world, the plates back to their places in it, and no failure is reported.
    // For a development key that moves the game on meanwhile.
    void StopPresentation();

private:
    Sequence Presentation(Vector3 _PosOffset, float _Angle, float _RotDuration, bool _IsSuccess);
    void ReportFailure();

    bool m_IsPresenting = false;
    SequenceHandle m_Presentation;
    Ref<Transform> m_FormerParent;
    std::vector<Vector3> m_PlateFrom;
    Quaternion m_PlateFromRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Game
