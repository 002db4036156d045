#pragma once
// ForgePlayer: the forge. It takes a tool (the one in hand, or the first offered when none is),
// looks at the plate from above, the metal and the target line its overlay draws, and
// hammers: one stroke per stretch of the line where metal sticks out beyond it, each coming in
// from outside along the line's normal and stopping where the tool's face meets the line. The
// finger drags the tool: it goes down, follows the way the tool should go as the tool lags
// behind the metal it pushes, and comes up after each stroke. With one side done it turns the
// plate over and works the other, then validates; on the first level's lesson it works a side
// again until the game lets it go on.

#include "game/autoplay/ForgeStrokes.h"
#include "game/autoplay/PhasePlayer.h"

#include <optional>
#include <vector>

namespace Game {

class MetalObject_Mesh;
class Tool;

class ForgePlayer : public PhasePlayer {
public:
    using PhasePlayer::PhasePlayer;
    bool Recognises(const Sight& _Sight) const override;
    void Begin(const Sight& _Sight) override;
    void Play(const Sight& _Sight, Hand& _Hand) override;
    std::string Describe() const override;

    // The tool's footprint in the plate's plane, seen as the ring its hit volume makes round its
    // centre at the plate's height (offsets in world x and z).
    static std::vector<Vector2> MeasureFootprint(const Tool& _Tool);

private:
    enum class Step { TOOL, PLAN, STROKE, TURN, TURNING, VALIDATE, DONE };

    // The plate being worked: the top one of the stack.
    static MetalObject_Mesh* TopPlate();
    // The target line and the metal's outline as the camera sees them, in world x and z.
    static void ReadOutlines(const MetalObject_Mesh& _Plate, std::vector<Vector2>& _Target, std::vector<Vector2>& _Metal);
    void PlanSide(const Sight& _Sight, const Tool& _Tool, const MetalObject_Mesh& _Plate);
    // Moves the tool one frame towards _To (world x, z); true once there or stuck.
    bool Drive(const Sight& _Sight, Hand& _Hand, const Tool& _Tool, const Vector2& _To, bool _Slow);
    void Stroke(const Sight& _Sight, Hand& _Hand, const Tool& _Tool, const MetalObject_Mesh& _Plate);
    // Taps a visible, pressable button; false when it is not there to tap.
    bool TapButton(const Sight& _Sight, Hand& _Hand, const std::string& _Name);

    Step m_Step = Step::TOOL;
    double m_UpSince = 0.0;
    double m_WaitUntil = 0.0;
    int m_Side = 0;                 // sides worked
    int m_Passes = 0;               // passes over the side being worked
    std::vector<Vector2> m_Footprint;
    std::vector<ForgeStrokes::Stroke> m_Strokes;
    size_t m_StrokeIndex = 0;
    int m_Leg = 0;                  // of the stroke: 0 to its start, 1 in, 2 back out
    std::vector<Vector2> m_Way;     // the rest of the way to the stroke's start
    Vector2 m_SideDirection{0.0f};  // the half of the plate the tool works, from its centre
    Vector3 m_LastToolPosition{0.0f};
    int m_StillFrames = 0;
    int m_StuckFrames = 0;
    Vector3 m_PlatePosition{0.0f};
    int m_PlateStillFrames = 0;
    int m_StrokesMade = 0;
    int m_Turns = 0;
    bool m_Tutorial = false;        // the game holds the turn-over and the check until earned
};

} // namespace Game
