#pragma once
// ForgeStrokes: the plane geometry of the bot's hammering, in the plate's plane as the camera
// looks down on it (x and z of the world as 2D points). A stroke comes in from outside the
// metal along the target line's outward normal and stops where the tool's face first touches
// the target line: the metal before it is pushed onto the line, and none of the target is
// touched. Rings are closed (the last point joins the first) and may turn either way.

#include "game/core/EngineNames.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace Game {

namespace ForgeStrokes {

struct Stroke {
    Vector2 target{0.0f};  // the point of the target line it works
    Vector2 normal{0.0f};  // the line's outward normal there
    Vector2 start{0.0f};   // where the tool's centre comes in from, clear of the metal
    Vector2 contact{0.0f}; // where the tool's centre stops
};

// The unit outward normal at each point of a ring.
std::vector<Vector2> OutwardNormals(const std::vector<Vector2>& _Ring);
// Whether _Point lies inside the ring (even-odd).
bool Inside(const Vector2& _Point, const std::vector<Vector2>& _Ring);
// How far the ring's inside reaches from _Point along _Direction: the distance to the first
// edge that ray crosses when the point lies inside; 0 when it lies outside.
float Reach(const Vector2& _Point, const Vector2& _Direction, const std::vector<Vector2>& _Ring);
// The tool's footprint (a ring of offsets from its centre) sliding along -_Normal towards
// _Point from _From (a distance along _Normal): the distance along _Normal at which the
// footprint, centred at _Point + _Normal * distance, first touches the target ring. _From when
// it already touches there, 0 when it reaches _Point without touching.
float ContactDistance(const std::vector<Vector2>& _Footprint, const Vector2& _Point, const Vector2& _Normal, float _From,
                      const std::vector<Vector2>& _Target);
// Strokes along the target ring where the metal ring sticks out beyond it along the normal by
// _MinExcess to _MaxExcess (more is a strip along the line, which the strokes across it work),
// one every _Spacing along the line, for the points whose normal faces _Side (a direction: the
// half of the plate the tool can reach). Each starts _Clearance beyond the metal, and is left
// out when the tool's face cannot come up to its point (it meets the line elsewhere first: a
// notch narrower than the tool, a corner) or when it would slide along the line (a strip of
// metal beside an edge, which strokes across it work); they come in the target ring's order, from the point after the widest gap between them (the tool works one stretch
// from end to end).
std::vector<Stroke> Plan(const std::vector<Vector2>& _Target, const std::vector<Vector2>& _Metal, const std::vector<Vector2>& _Footprint,
                         const Vector2& _Side, float _Spacing, float _MinExcess, float _MaxExcess, float _Clearance);

// A way for the tool (its footprint grown by _Margin) from _From to _To that does not touch the
// metal ring: the straight line when it does not, else round the ring, pushed out by the
// footprint's reach, the shorter way. The points to pass, _To last.
std::vector<Vector2> Travel(const Vector2& _From, const Vector2& _To, const std::vector<Vector2>& _Metal, const std::vector<Vector2>& _Footprint,
                            float _Margin);
// The distance from _Point to the segment _A _B.
float SegmentDistance(const Vector2& _Point, const Vector2& _A, const Vector2& _B);

} // namespace ForgeStrokes

} // namespace Game
