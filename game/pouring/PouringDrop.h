#pragma once
// PouringDrop: the stream of molten metal, a glowing tube that grows from the pot's lip down to
// the floor of the mould and, when pouring stops, drains from the top down and goes away.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
} // namespace Engine

namespace Game {

class MetalData;
class SelectiveBloom;

class PouringDrop : public Component {
    FORGE_OBJECT_TYPE(PouringDrop, Component)
public:
    Ref<MeshFilter> m_MeshFilter;
    Ref<MeshRenderer> m_MeshRenderer;
    Ref<SelectiveBloom> m_Bloom;
    float m_Duration = 0.0f;     // of the fall and of the drain
    AnimationCurve m_PlayCurve;   // how the length grows during the fall
    AnimationCurve m_StopCurve;   // how the top comes down during the drain
    AnimationCurve m_RadiusCurve; // radius along the stream, 0 at the top of the tube, 1 at the floor
    Vector2 m_RadiusRange{0.0f};  // (smallest radius, largest radius)
    float m_AnglePrecision = 0.0f;  // degrees between the vertices of a ring
    float m_VertexPrecision = 0.0f; // distance between rings
    std::shared_ptr<Mesh> m_Mesh;

    // Falls from the lip; _OnEnded is called once, when the stream is nine tenths down.
    void Play(const MetalData& _MetalData, std::function<void()> _OnEnded);
    // Drains from the top; _OnEnded is called when the stream is gone, just before it is destroyed.
    void Stop(std::function<void()> _OnEnded);
    // The tube between the distances _From and _To below the lip; _Total is the full length.
    void RefreshLink(float _From, float _To, float _Total);

private:
    Sequence Fall(std::function<void()> _OnEnded);
    Sequence Drain(std::function<void()> _OnEnded);
    void AddRing(float _Distance, float _Radius, std::vector<Vector3>& _Vertices, std::vector<Vector2>& _Uvs) const;
};

} // namespace Game
