#pragma once
// TrailRenderer: a ribbon left behind a moving object (a sword's swing): a point every
// m_MinVertexDistance metres, each lasting m_Time seconds, drawn facing the camera with
// m_WidthCurve (times m_WidthMultiplier) and m_ColorGradient from the head (0) to the tail (1),
// with material slot 0. At most m_MaxPoints points, kept from the start: moving never allocates.

#include "platform/math/AnimationCurve.h"
#include "platform/math/Gradient.h"
#include "platform/render/DynamicMesh.h"
#include "platform/render/Renderer.h"

#include <vector>

namespace Engine {

class TrailRenderer : public Renderer {
    FORGE_OBJECT_TYPE(TrailRenderer, Renderer)
public:
    float m_Time = 5.0f;
    float m_MinVertexDistance = 0.1f;
    AnimationCurve m_WidthCurve;
    float m_WidthMultiplier = 1.0f;
    Gradient m_ColorGradient;
    bool m_Emitting = true;
    // Destroys its object once the trail has faded after having been drawn.
    bool m_Autodestruct = false;
    int m_MaxPoints = 128;

    TrailRenderer();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    // Forgets every point.
    void Clear();
    int GetPositionCount() const { return m_Count; }
    // Point _Index, 0 the newest.
    Vector3 GetPosition(int _Index) const;

    // Advances the trail to the object's current position by _DeltaTime (LateUpdate does this).
    void Advance(float _DeltaTime);
    void BuildGeometry(const ViewInfo& _View, DynamicMesh& _Out) const;
    Bounds GetBounds() const override;
    // The ribbon with slot 0; nothing for the shadow map.
    void CollectRenderItems(RenderItems& _Items) override;

private:
    struct Point {
        Vector3 position;
        float age;
    };
    void EnsureCapacity();
    std::vector<Point> m_Points; // ring, m_Head the newest
    int m_Head = 0;
    int m_Count = 0;
    bool m_HadPoints = false;
    Vector3 m_LastDropped{0.0f};
    bool m_HasDropped = false;
    const Point& At(int _Index) const { return m_Points[static_cast<size_t>((m_Head - _Index + static_cast<int>(m_Points.size())) % static_cast<int>(m_Points.size()))]; }
};

} // namespace Engine
