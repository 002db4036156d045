#pragma once
// LineRendererPlus: a flat ribbon along a polyline, two vertices per point (one each side),
// tilted about the line by m_Angle, with texture coordinates running along the line
// (u across, 0 left to 1 right; v the running length) so a dotted texture follows it. The
// texture can scroll along the line.
//
//   line->m_Positions = points;   // two or more, in this object's space
//   line->Generate(k);            // faces only from point k on: the line shrinks as work goes
//
// The mesh is rebuilt whole on every Generate; call it when the line changes, not every frame.

#include "packages/custom/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace Engine {
class MeshFilter;
class MeshRenderer;
} // namespace Engine

namespace CustomPackages {

class LineRendererPlus : public Component {
    FORGE_OBJECT_TYPE(LineRendererPlus, Component)
public:
    Ref<MeshFilter> m_MeshFilter;     // found or added by Generate when not set
    Ref<MeshRenderer> m_MeshRenderer; // its material takes the colour and the scrolling
    bool m_ReverseNormals = false;    // the ribbon faces the other way
    float m_Angle = 0.0f;             // tilt about the line direction, degrees
    float m_LeftThickness = 0.0f;
    float m_RightThickness = 0.0f;
    bool m_HasPaning = false;
    float m_PaningSpeed = 0.0f;       // texture units per second along the line
    std::vector<Vector3> m_Positions;
    Vector2 m_PaningOffset{0.0f};

    void Awake() override;
    void Update() override;

    // Rebuilds the ribbon from m_Positions (at least two) with faces from point _StartIndex on;
    // from the last point on there are none and the line disappears.
    void Generate(int _StartIndex);
    // The colour of the renderer's own material.
    void SetColor(const Color& _Color);
};

} // namespace CustomPackages
