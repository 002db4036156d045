#pragma once
// HoldPlayer: the phases where the finger holds and the tool travels a line on the plate by
// itself (cutting a hole, grinding the edge). It holds anywhere on the screen while the way
// ahead is clear and lets go when an obstacle it has noticed is about to meet the tool: it
// watches the tool's way along the guide line and where each obstacle is heading, a reaction
// time late; when the way does not clear for a long while it goes on as soon as nothing touches
// the tool right then. A hold that moves nothing (the tool still coming down, a hole just begun) is let
// go and pressed again.

#include "game/autoplay/ObstacleWatch.h"
#include "game/autoplay/PhasePlayer.h"

#include <deque>
#include <optional>
#include <vector>

namespace Game {

class HoldPlayer : public PhasePlayer {
public:
    using PhasePlayer::PhasePlayer;
    void Begin(const Sight& _Sight) override;
    void Play(const Sight& _Sight, Hand& _Hand) override;
    std::string Describe() const override;

protected:
    struct ToolSight {
        Vector3 position{0.0f};
        float radius = 0.0f; // how far round it an obstacle touches it, as drawn
        bool centreReach = false; // the radius is where an obstacle's centre may come
    };
    // The tool working the line, when there is one on the plate.
    virtual std::optional<ToolSight> FindTool(const Sight& _Sight) const = 0;
    // The guide line the tool follows, in world space, in the order it goes (the part done may
    // be in it too).
    virtual std::vector<Vector3> GuideLine() const = 0;
    // "cut", "ground": for the summary.
    virtual const char* WorkName() const = 0;

private:
    // Where the tool will be _Seconds from now, working along the guide line from its place on
    // it (m_Anchor: where it works, not where it waits when let go, for the grinder steps aside
    // then and comes back on a press).
    Vector3 ToolAhead(const std::vector<Vector3>& _Line, float _Seconds) const;
    // The point of the guide line the tool is at, from the segment it was last on, never going
    // back; it becomes the segment it is on.
    Vector3 OnLine(const std::vector<Vector3>& _Line, const Vector3& _Tool);
    // The unit normal to the left of the guide line's segment _Index, across the plate.
    static Vector3 LeftOf(const std::vector<Vector3>& _Line, size_t _Index);

    ObstacleWatch m_Watch;
    std::deque<bool> m_Wanted;    // hold or not, as seen on each of the last frames
    size_t m_LineIndex = 0;       // the guide segment the tool was last on
    size_t m_LineSize = 0;
    Vector3 m_LineStart{0.0f};
    float m_Speed = 1.4f;         // of the tool along the line, as seen while holding
    float m_WorkOffset = 0.0f;    // of the tool out from the line (to its left) while it works
    Vector3 m_LastWorked{0.0f};   // where it last worked
    Vector3 m_Anchor{0.0f};       // its place on the line this frame
    bool m_HasWorked = false;
    Vector3 m_LastTool{0.0f};
    double m_StillSince = -1.0;   // held without the tool moving since then
    double m_ReleasedAt = -1.0;
    double m_ClearSince = 0.0;    // the way ahead was last clear then
    bool m_WasDown = false;
    int m_Holds = 0;
    int m_LetGoForObstacles = 0;
};

class CutPlayer : public HoldPlayer {
public:
    using HoldPlayer::HoldPlayer;
    bool Recognises(const Sight& _Sight) const override;

protected:
    std::optional<ToolSight> FindTool(const Sight& _Sight) const override;
    std::vector<Vector3> GuideLine() const override;
    const char* WorkName() const override { return "cut"; }
};

class BorderPlayer : public HoldPlayer {
public:
    using HoldPlayer::HoldPlayer;
    bool Recognises(const Sight& _Sight) const override;

protected:
    std::optional<ToolSight> FindTool(const Sight& _Sight) const override;
    std::vector<Vector3> GuideLine() const override;
    const char* WorkName() const override { return "ground"; }
};

} // namespace Game
