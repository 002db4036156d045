/*
 * Tracks obstacles from frame to frame and guesses where they may be a moment later, to tell
 * whether one will meet the tool. Look matches what is in sight with its records of the frame
 * before, and Follow brings a known record up to date with its speed, its place on the guide line
 * and the ends of its swing. Threatens then compares the places Ahead gives for a record with the
 * tool's place at the same instant. Look has to run first in a frame, since Threatens works from
 * the records and the copy of the line it leaves behind.
 */
#include "game/autoplay/ObstacleWatch.h"
#include "platform/math/Elementary.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// An obstacle this close to the guide line runs on it (the dots lie a little off the edge).
constexpr float c_OnLine = 0.2f;
// Slower than this counts as standing.
constexpr float c_Moving = 0.05f;

// Height is dropped so that an obstacle hovering over the plate is measured as if it lay on it.
Vector3 Flat(const Vector3& _Vector) { return {_Vector.x, 0.0f, _Vector.z}; }
float AcrossPlate(const Vector3& _A, const Vector3& _B) { return glm::length(Flat(_A - _B)); }

} // namespace

// Takes the nearest point over the segments, the earlier one on a tie. For the line (0,0,0),
// (3,0,0), (3,0,4) and the point (4,0,1), the second segment is nearest with t = 0.25, giving a
// length of 3 + 1 = 4 and a distance of 1. With fewer than two points it gives length 0 and
// distance 1e9.
std::pair<float, float> ObstacleWatch::Project(const std::vector<Vector3>& _Line, const Vector3& _Point)
{
    float best = 1e9f, bestAt = 0.0f, walked = 0.0f;
    for (size_t i = 0; i + 1 < _Line.size(); ++i) {
        const Vector3 a = Flat(_Line[i]), b = Flat(_Line[i + 1]);
        const Vector3 edge = b - a;
        const float length = glm::length(edge);
        const float t = length > 0.0f ? std::clamp(glm::dot(Flat(_Point) - a, edge) / (length * length), 0.0f, 1.0f) : 0.0f;
        const float distance = glm::length(Flat(_Point) - (a + edge * t));
        if (distance < best) {
            best = distance;
            bestAt = walked + t * length;
        }
        walked += length;
    }
    return {bestAt, best};
}

// Lengths are measured across the plate as in Project, so a length from there leads back to the
// same spot, while the height is blended along the segment. An empty line gives the zero vector.
Vector3 ObstacleWatch::PointAt(const std::vector<Vector3>& _Line, float _Length)
{
    if (_Line.empty()) return Vector3(0.0f);
    float left = std::max(_Length, 0.0f);
    for (size_t i = 0; i + 1 < _Line.size(); ++i) {
        const float length = AcrossPlate(_Line[i + 1], _Line[i]);
        if (left <= length) return _Line[i] + (_Line[i + 1] - _Line[i]) * (length > 0.0f ? left / length : 0.0f);
        left -= length;
    }
    return _Line.back();
}

// Speeds come from the difference with the stored position and lineAt, so those are overwritten
// only at the end.
void ObstacleWatch::Follow(Seen& _Obstacle, const Vector3& _Position, const std::vector<Vector3>& _Line, float _DeltaTime)
{
    // Keeps a frame of no duration from dividing by zero.
    const float dt = std::max(_DeltaTime, 1e-4f);
    const auto [lineAt, lineDistance] = Project(_Line, _Position);
    _Obstacle.velocity = Flat(_Position - _Obstacle.position) / dt;
    _Obstacle.moved = true;
    _Obstacle.fastest = std::max(_Obstacle.fastest, glm::length(_Obstacle.velocity));
    _Obstacle.lineSpeed = (lineAt - _Obstacle.lineAt) / dt;
    // A swing's line: the way it first went; its ends: where it turned.
    if (!_Obstacle.axis && glm::length(_Obstacle.velocity) > c_Moving) {
        _Obstacle.axis = glm::normalize(_Obstacle.velocity);
        _Obstacle.origin = _Position;
    }
    if (_Obstacle.axis && glm::length(_Obstacle.velocity) > c_Moving) {
        // For two flat unit vectors the cross product has only a y part, the sine of the angle
        // between them. Its size is the same for a way straight back, so a turn at an end keeps
        // the swing straight, while veering by more than about 14 degrees ends that for good.
        const float sine = std::abs(glm::cross(glm::normalize(_Obstacle.velocity), *_Obstacle.axis).y);
        if (sine > 0.25f) _Obstacle.straight = false;
    }
    if (_Obstacle.axis) {
        const float along = glm::dot(Flat(_Position - _Obstacle.origin), *_Obstacle.axis);
        const float step = along - _Obstacle.along;
        // A step against the last one means it has turned, and the place before this step is the
        // end. Going 0.8, 1.0, 0.9 the steps are 0.2 and -0.1, so high becomes 1.0.
        if (step * _Obstacle.lastStep < 0.0f) {
            if (_Obstacle.lastStep > 0.0f) _Obstacle.high = _Obstacle.along;
            else _Obstacle.low = _Obstacle.along;
        }
        // A pause leaves the last direction in place, so a turn after standing at the end is still
        // seen.
        if (std::abs(step) > 1e-6f) _Obstacle.lastStep = step;
        _Obstacle.along = along;
    }
    _Obstacle.position = _Position;
    _Obstacle.lineAt = lineAt;
    _Obstacle.onLine = _Line.size() >= 2 && lineDistance < c_OnLine;
}

// The list is built anew from what is in sight. An obstacle that drops out loses its record, and
// the dice are thrown for it again if it comes back.
void ObstacleWatch::Look(const Sight& _Sight, AutoplayDice& _Dice, float _Heed, const std::vector<Vector3>& _Line)
{
    m_Line = _Line;
    std::vector<Seen> seen;
    for (AObstacle* obstacle : FindObjectsOfType<AObstacle>()) {
        const std::optional<Bounds> bounds = _Sight.WorldBounds(*obstacle->GetGameObject());
        if (!bounds) continue;
        const auto before = std::find_if(m_Seen.begin(), m_Seen.end(), [&](const Seen& _Old) { return _Old.obstacle.Get() == obstacle; });
        Seen now;
        if (before != m_Seen.end()) {
            now = *before;
            Follow(now, bounds->center, _Line, _Sight.GetDeltaTime());
        } else {
            now.obstacle = obstacle;
            now.noticed = _Dice.Chance(_Heed);
            now.position = bounds->center;
            const auto [lineAt, lineDistance] = Project(_Line, now.position);
            now.lineAt = lineAt;
            now.onLine = _Line.size() >= 2 && lineDistance < c_OnLine;
        }
        now.radius = std::max(bounds->extents.x, bounds->extents.z);
        seen.push_back(now);
    }
    m_Seen = std::move(seen);
}

// Picks the first way of moving that fits: along the guide line, a swing with both ends known, a
// straight way with at most one usable end, or else simply onward.
std::vector<Vector3> ObstacleWatch::Ahead(const Seen& _Obstacle, const std::vector<Vector3>& _Line, float _Seconds)
{
    const float speed = glm::length(_Obstacle.velocity);
    // An obstacle slowed near its turn may soon quicken, so faster paces are tried too: at speed 1
    // with 3 the fastest seen, these are 1, 2 and 3.
    const float speeds[] = {speed, (speed + _Obstacle.fastest) * 0.5f, std::max(speed, _Obstacle.fastest)};
    // Straight on is always one of the places: it is where it is, in the first moment.
    std::vector<Vector3> places = {_Obstacle.position + _Obstacle.velocity * _Seconds};
    if (!_Obstacle.moved || (speed < c_Moving && !_Obstacle.axis)) return places;
    // Running the line (not just crossing it): on along it, as far off it as it is now.
    if (_Obstacle.onLine && std::abs(_Obstacle.lineSpeed) > std::max(c_Moving, 0.7f * speed)) {
        const float direction = _Obstacle.lineSpeed > 0.0f ? 1.0f : -1.0f;
        const Vector3 off = _Obstacle.position - PointAt(_Line, _Obstacle.lineAt);
        const float lineSpeed = std::abs(_Obstacle.lineSpeed);
        for (const float each : {lineSpeed, std::max(lineSpeed, _Obstacle.fastest)}) {
            const Vector3 on = PointAt(_Line, _Obstacle.lineAt + direction * each * _Seconds);
            places.push_back(Vector3(on.x, 0.0f, on.z) + Vector3(off.x, _Obstacle.position.y, off.z));
        }
        return places;
    }
    if (_Obstacle.axis && _Obstacle.straight && _Obstacle.low && _Obstacle.high && *_Obstacle.high - *_Obstacle.low > 1e-3f && _Obstacle.fastest > c_Moving) {
        // Both ends seen: it swings between them like a pendulum, fastest in the middle.
        const float middle = (*_Obstacle.low + *_Obstacle.high) * 0.5f;
        const float half = (*_Obstacle.high - *_Obstacle.low) * 0.5f;
        const float rate = _Obstacle.fastest / half;
        // It may stand slightly past an end it turned at before, where the arc cosine has no
        // value.
        const float cosine = std::clamp((_Obstacle.along - middle) / half, -1.0f, 1.0f);
        // Going up: the phase past pi; going down: before it.
        const float phase = _Obstacle.lastStep >= 0.0f ? 6.2831853f - Engine::Mathf::Acos(cosine) : Engine::Mathf::Acos(cosine);
        // The fastest speed is only measured between frames, so the swing is also tried a tenth
        // slower and quicker. With ends at -1 and 1 and a fastest of 2, the rate is 2 radians a
        // second.
        for (const float pace : {0.9f, 1.0f, 1.1f}) {
            const float along = middle + half * Engine::Mathf::Cos(phase + rate * _Seconds * pace);
            places.push_back(_Obstacle.origin + *_Obstacle.axis * along + Vector3(0.0f, _Obstacle.position.y - _Obstacle.origin.y, 0.0f));
        }
        return places;
    }
    if (_Obstacle.axis && _Obstacle.straight) {
        // One end seen or none: on at its speed, turning at an end it has turned at before.
        const float direction = _Obstacle.lastStep >= 0.0f ? 1.0f : -1.0f;
        for (const float each : speeds) {
            float along = _Obstacle.along, heading = direction, left = each * _Seconds;
            // From 0.5 going up with 0.8 left and high at 1.0, it uses 0.5 to reach the end and
            // comes back 0.3, to 0.7. The cap stops endless bouncing between ends that nearly
            // coincide; what is left then is dropped.
            for (int bounce = 0; bounce < 4 && left > 0.0f; ++bounce) {
                const std::optional<float>& end = heading > 0.0f ? _Obstacle.high : _Obstacle.low;
                const float room = end ? std::max(0.0f, (*end - along) * heading) : 1e9f;
                if (left <= room) {
                    along += heading * left;
                    left = 0.0f;
                } else {
                    along += heading * room;
                    left -= room;
                    heading = -heading;
                }
            }
            places.push_back(_Obstacle.origin + *_Obstacle.axis * along + Vector3(0.0f, _Obstacle.position.y - _Obstacle.origin.y, 0.0f));
        }
        return places;
    }
    for (const float each : speeds) places.push_back(_Obstacle.position + (speed > 0.0f ? _Obstacle.velocity / speed : Vector3(0.0f)) * each * _Seconds);
    return places;
}

bool ObstacleWatch::Threatens(const std::function<Vector3(float)>& _ToolAt, float _ToolRadius, bool _CentreReach, float _Margin, float _Horizon) const
{
    constexpr float c_Step = 1.0f / 60.0f;
    for (const Seen& obstacle : m_Seen) {
        if (!obstacle.noticed) continue;
        // With a tool radius of 0.3, an obstacle radius of 0.2 and a margin of 0.1 the reach is
        // 0.6, or 0.4 when the mark already counts the obstacle.
        const float reach = _ToolRadius + (_CentreReach ? 0.0f : obstacle.radius) + _Margin;
        for (float t = 0.0f; t <= _Horizon; t += c_Step) {
            const Vector3 tool = _ToolAt(t);
            // One possible place within reach is enough, so more guesses from Ahead make the bot
            // more careful.
            for (const Vector3& place : Ahead(obstacle, m_Line, t)) {
                if (AcrossPlate(tool, place) < reach) return true;
            }
        }
    }
    return false;
}

} // namespace Game
