#pragma once
// ObstacleWatch: the moving obstacles over the plate as the bot sees them while it cuts or
// grinds: where each one is, how big it is drawn, and where it is going, as a player reads it
// from watching: one that runs the tool's own guide line goes on along it; one that swings to
// and fro turns back at the ends it has been seen to turn at, slowing there and quickening in
// between. Whether the bot has noticed an obstacle at all is decided once, when it first shows
// (a player with less attention misses some).

#include "game/autoplay/PhasePlayer.h"
#include "game/bordering/AObstacle.h"

#include <functional>
#include <optional>
#include <vector>

namespace Game {

class ObstacleWatch {
public:
    struct Seen {
        Ref<AObstacle> obstacle;
        Vector3 position{0.0f};
        Vector3 velocity{0.0f}; // world units per second, across the plate
        float radius = 0.0f;    // of what is drawn, across the plate
        bool noticed = false;
        bool moved = false;     // seen on two frames: the velocity means something
        float fastest = 0.0f;   // the most speed seen
        // Along the guide line, when it runs on it: where (a length along the line) and how fast.
        bool onLine = false;
        float lineAt = 0.0f;
        float lineSpeed = 0.0f;
        // To and fro: the line it swings on (from where it was first seen moving) and the ends it
        // has turned at, as lengths along it.
        std::optional<Vector3> axis;
        bool straight = true;   // it has kept to that line (one running round the plate does not)
        Vector3 origin{0.0f};
        float along = 0.0f;
        std::optional<float> low, high;
        float lastStep = 0.0f;
    };

    // Looks at the obstacles in play; _Heed is the chance of noticing a new one; _Line is the
    // guide line the tool follows (world points, in its order).
    void Look(const Sight& _Sight, AutoplayDice& _Dice, float _Heed, const std::vector<Vector3>& _Line);
    void Clear() { m_Seen.clear(); }
    const std::vector<Seen>& GetSeen() const { return m_Seen; }

    // An obstacle seen again at _Position (the centre of what it draws), _DeltaTime after it was
    // last: how it moves, where it runs on _Line, where it has turned.
    static void Follow(Seen& _Obstacle, const Vector3& _Position, const std::vector<Vector3>& _Line, float _DeltaTime);
    // Where an obstacle may be _Seconds from now: going straight on as it goes, and a few places
    // its way along _Line, or its swing, may take it.
    static std::vector<Vector3> Ahead(const Seen& _Obstacle, const std::vector<Vector3>& _Line, float _Seconds);

    // Whether a noticed obstacle comes within reach of the tool in the next _Horizon seconds, the
    // tool at _ToolAt(t) at time t from now. The reach, across the plate, is _ToolRadius plus
    // _Margin, and the obstacle's own radius too unless the tool's mark already counts it
    // (_CentreReach: the mark is where a centre may come).
    bool Threatens(const std::function<Vector3(float)>& _ToolAt, float _ToolRadius, bool _CentreReach, float _Margin, float _Horizon) const;

    // A length along a polyline (across the plate) and the distance from it, for a point.
    static std::pair<float, float> Project(const std::vector<Vector3>& _Line, const Vector3& _Point);
    // The point a length along a polyline, clamped to its ends.
    static Vector3 PointAt(const std::vector<Vector3>& _Line, float _Length);

private:
    std::vector<Seen> m_Seen;
    std::vector<Vector3> m_Line;
};

} // namespace Game
