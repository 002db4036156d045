#pragma once
// A closed path of cubic Bezier segments in the path's own x-y plane (local space; the object's
// transform is not applied). m_Points holds, for each segment, its start anchor and its two
// handles: [anchor0, handle0, handle1, anchor1, handle2, handle3, ...]; the last segment ends
// at anchor0. Lengths are arc lengths, from a table built when the points change (accurate to
// far better than 1e-4 of the length).
//
//   const Vector3 p = path->GetPointAtDistance(d);   // (x, y, 0); d wraps round both ways

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace Engine {

// What a distance beyond either end of the path means.
enum class EndOfPathInstruction { LOOP, REVERSE, STOP };
FORGE_ENUM_NAMES(EndOfPathInstruction, LOOP, REVERSE, STOP)

class BezierPath : public Component {
    FORGE_OBJECT_TYPE(BezierPath, Component)
public:
    // Throws EngineError unless the count is a multiple of 3 (an empty path is allowed).
    void SetPoints(std::vector<Vector2> _Points);
    int GetSegmentCount() const { return static_cast<int>(m_Points.size() / 3); }

    float GetLength() const { return static_cast<float>(m_Length); }
    // The point at arc length _Distance from anchor0, in the path's plane (z = 0). LOOP wraps
    // round (-0.5 on a path of length 10 is 9.5), REVERSE goes back and forth, STOP clamps.
    // An empty path gives the origin.
    Vector3 GetPointAtDistance(float _Distance, EndOfPathInstruction _End = EndOfPathInstruction::LOOP) const;

    void OnFieldsLoaded() override;

private:
    void Rebuild();
    // Segment index and parameter at an arc length in [0, m_Length].
    void Locate(double _Distance, int& _Segment, double& _T) const;
    double WrapDistance(float _Distance, EndOfPathInstruction _End) const;
    glm::dvec2 Point(int _Segment, double _T) const;
    glm::dvec2 Derivative(int _Segment, double _T) const;
    double ArcLength(int _Segment, double _From, double _To) const;

    std::vector<Vector2> m_Points;
    // Arc length from anchor0 at each of c_Samples equal parameter steps of every segment.
    std::vector<double> m_Table;
    double m_Length = 0.0;
};

} // namespace Engine
