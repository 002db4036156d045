#pragma once
// PouringEmitter: the pot. It comes down over the mould, tilts to pour while the player holds
// the pour button and tips back when it is released, and rises out of view after the last pour.
// When a tilt has finished it releases the stream (PouringDrop). Every movement is a timed
// sequence; a new tilt or tip-back takes over from wherever the pot is.

#include "game/core/EngineNames.h"
#include "game/core/SingletonMB.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"

#include <functional>
#include <memory>
#include <utility>

namespace Engine {
class GameObject;
class Renderer;
} // namespace Engine

namespace Game {

class MetalData;
class PouringDrop;
class SelectiveBloom;

class PouringEmitter : public SingletonMB<PouringEmitter> {
    FORGE_OBJECT_TYPE(PouringEmitter, Component)
public:
    Ref<GameObject> m_Model; // the visible pot, hidden until it arrives
    Ref<PouringDrop> m_DropPrefab;
    Ref<GameObject> m_Recipe; // the part that tilts
    Ref<Renderer> m_LiquidRenderer;
    Ref<SelectiveBloom> m_LiquidBloom;
    float m_AppearDuration = 0.0f;
    AnimationCurve m_AppearCurve;
    float m_DisappearDuration = 0.0f;
    AnimationCurve m_DisappearCurve;
    float m_Height = 0.0f; // resting height above the floor
    float m_PotInclinationDuration = 0.0f;
    AnimationCurve m_PotInclinationCurve;
    float m_InclinationDegree = 0.0f; // about z, when pouring
    SequenceHandle m_PotInclination;
    float m_LiquidOffset_x = 0.0f; // shift of the molten surface when tilted
    float m_LiquidOffset_y = 0.0f;
    Vector3 m_LiquidInitialPosition{0.0f};
    Ref<GameObject> m_DropAnchor; // the lip
    bool m_IsSpreadable = true;
    Ref<PouringDrop> m_Drop;
    std::shared_ptr<const MetalData> m_MetalData;

    void Awake() override;
    void Appear(std::function<void()> _OnEnded);
    void Disappear(std::function<void()> _OnEnded);
    void SetMetal(std::shared_ptr<const MetalData> _MetalData);
    // Tilts, then releases a stream that calls _OnEnded when it is nine tenths down.
    void PotInclination(std::function<void()> _OnEnded);
    // Tips back, and drains the stream if there is one: _OnEnded is called when the pot is
    // upright and again when the stream is gone.
    void StopPouring(std::function<void()> _OnEnded);
    void PlayPouring(std::function<void()> _OnEnded) { PotInclination(std::move(_OnEnded)); }
    Vector3 GetSpreadPosition() const;
    bool IsSpreadable() const { return m_IsSpreadable; }

private:
    Sequence Travel(Vector3 _From, Vector3 _To, float _Duration, const AnimationCurve* _Curve);
    Sequence AppearSequence(std::function<void()> _OnEnded);
    Sequence DisappearSequence(std::function<void()> _OnEnded);
    Sequence Incline(Vector3 _ToAngles, Vector3 _FromLiquid, Vector3 _ToLiquid, std::function<void()> _OnFinished);
    void ReleaseStream(std::function<void()> _OnEnded);
};

} // namespace Game
