#pragma once
// CuttingTool: the torch the cut object carries along a hole. Two looks: pressed (cutting: solid
// body, big flame, guide ring, moving part swung into the cutting pose) and released (idle:
// see-through body, flame and ring hidden, moving part back at rest). Play and Stop switch at
// once and then blend the moving part's pose and the flame's size over m_ScaleDuration; the
// flame's colours change when the blend ends.
//
// Stop returns the moving part to the pose the last Play started from. A Play during a running
// release (or a Stop during a press) takes over from the pose reached so far.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Gradient.h"
#include "platform/math/MathTypes.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class Material;
class MeshRenderer;
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Game {

class CuttingTool : public Component {
    FORGE_OBJECT_TYPE(CuttingTool, Component)
public:
    Ref<ParticleSystem> m_Fire;
    Ref<GameObject> m_Trail;      // switched on by Play, never off by the tool
    Ref<GameObject> m_HelpCircle; // shown while pressed
    Ref<MeshRenderer> m_Renderer; // the body
    std::shared_ptr<Material> m_TransparencyMat;          // every slot of the body while released
    std::vector<std::shared_ptr<Material>> m_OldMat;      // the body's slots while pressed
    float m_IdleFireScale = 0.0f;
    float m_CutFireScale = 0.0f;
    float m_ScaleDuration = 0.0f;
    AnimationCurve m_ScaleCurve;
    Gradient m_IdleFireGradient;
    Gradient m_CutFireGradient;
    Vector3 m_ToolAnimPosition{0.0f}; // added to the moving part's local position when pressed
    Vector3 m_ToolAnimRotation{0.0f}; // the moving part's local Euler angles when pressed
    AnimationCurve m_ToolAnimCurve;
    Ref<Transform> m_ToolAnchor;      // the moving part

    Vector3 m_From{0.0f};             // the moving part's recorded local pose
    Quaternion m_FromRotation = QuaternionIdentity;

    void Awake() override;

    void Play();
    void Stop();
    void ChangeFireGradient(const Gradient& _Gradient);

private:
    // Blends the moving part from the recorded pose to the given one and the flame between
    // the two scales, then sets the flame's final scale and colours.
    Sequence Pose(Vector3 _To, Quaternion _ToRotation, float _FromScale, float _ToScale, const Gradient* _Gradient);
    void SetFireScale(float _Scale);
    void SetBodyMaterials(const std::vector<std::shared_ptr<Material>>& _Materials);

    SequenceHandle m_Sequence;
};

} // namespace Game
