#include "game/autoplay/HoldPlayer.h"
#include "game/bordering/BorderView.h"
#include "game/bordering/MetalObject_Border.h"
#include "game/cutting/CutView.h"
#include "game/cutting/CuttingTool.h"
#include "game/cutting/MetalObject_Cut.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Beyond the reaction time, how far ahead the bot looks for an obstacle coming.
constexpr float c_LookAhead = 0.15f;
// A hold under which the tool has not moved for this long is let go and pressed again.
constexpr double c_StallTime = 0.25;
// Between a release and the next press.
constexpr double c_PressPause = 0.08;
// Seconds a tool let go off its line takes to come back to it.
constexpr float c_ComeBack = 0.25f;
// Seconds of waiting for a clear way before taking the chance.
constexpr double c_Patience = 4.0;

float AcrossPlate(const Vector3& _A, const Vector3& _B) { return glm::length(Vector2(_A.x - _B.x, _A.z - _B.z)); }

std::vector<Vector3> WorldLine(const CustomPackages::LineRendererPlus& _Line)
{
    std::vector<Vector3> points;
    const Transform* transform = _Line.GetTransform();
    for (const Vector3& point : _Line.m_Positions) points.push_back(transform->TransformPoint(point));
    return points;
}

} // namespace

void HoldPlayer::Begin(const Sight& _Sight)
{
    m_Watch.Clear();
    m_Wanted.clear();
    m_LineIndex = m_LineSize = 0;
    m_WorkOffset = 0.0f;
    m_HasWorked = false;
    m_StillSince = m_ReleasedAt = -1.0;
    m_ClearSince = _Sight.GetTime();
    m_WasDown = false;
    m_Holds = m_LetGoForObstacles = 0;
}

Vector3 HoldPlayer::OnLine(const std::vector<Vector3>& _Line, const Vector3& _Tool)
{
    if (_Line.size() < 2) return _Line.empty() ? _Tool : _Line.front();
    size_t best = m_LineIndex;
    float bestDistance = 1e9f;
    Vector3 onLine = _Line[std::min(best, _Line.size() - 1)];
    // The tool moves a point or so a frame: only the next few segments can be its own (a hole's
    // last segment lies by its first one).
    for (size_t i = m_LineIndex; i + 1 < _Line.size() && i < m_LineIndex + 4; ++i) {
        const Vector3 a = _Line[i], b = _Line[i + 1];
        const Vector3 edge = b - a;
        const float length = glm::dot(edge, edge);
        const float t = length > 0.0f ? std::clamp(glm::dot(_Tool - a, edge) / length, 0.0f, 1.0f) : 0.0f;
        const Vector3 point = a + edge * t;
        const float distance = AcrossPlate(point, _Tool);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            onLine = point;
        }
    }
    m_LineIndex = best;
    return onLine;
}

Vector3 HoldPlayer::LeftOf(const std::vector<Vector3>& _Line, size_t _Index)
{
    const size_t from = std::min(_Index, _Line.size() - 2);
    const Vector3 along = _Line[from + 1] - _Line[from];
    const Vector3 left(-along.z, 0.0f, along.x);
    const float length = glm::length(left);
    return length > 0.0f ? left / length : Vector3(0.0f);
}

Vector3 HoldPlayer::ToolAhead(const std::vector<Vector3>& _Line, float _Seconds) const
{
    if (_Line.size() < 2) return m_Anchor;
    Vector3 at = m_Anchor;
    float left = m_Speed * _Seconds;
    for (size_t i = m_LineIndex + 1; i < _Line.size(); ++i) {
        const float step = glm::length(_Line[i] - at);
        if (step >= left) return at + (_Line[i] - at) * (step > 0.0f ? left / step : 0.0f) + LeftOf(_Line, i - 1) * m_WorkOffset;
        left -= step;
        at = _Line[i];
    }
    return at + LeftOf(_Line, _Line.size() - 2) * m_WorkOffset;
}

void HoldPlayer::Play(const Sight& _Sight, Hand& _Hand)
{
    const double now = _Sight.GetTime();
    const std::optional<ToolSight> tool = FindTool(_Sight);
    if (!tool) {
        _Hand.Release();
        m_Wanted.clear();
        return;
    }
    const float moved = AcrossPlate(tool->position, m_LastTool);
    const float dt = std::max(_Sight.GetDeltaTime(), 1e-4f);
    const std::vector<Vector3> line = GuideLine();
    // A new line (the next hole) starts the tool again at its beginning.
    if (line.size() != m_LineSize || (!line.empty() && line.front() != m_LineStart)) {
        m_LineSize = line.size();
        m_LineStart = line.empty() ? Vector3(0.0f) : line.front();
        m_LineIndex = 0;
        m_HasWorked = false;
    }
    m_Watch.Look(_Sight, m_Dice, m_Skill.m_ObstacleHeed, line);
    // The tool working: held, and going at the pace it goes (not a new one put down elsewhere).
    if (_Hand.IsDown() && moved > 0.0f && moved / dt < 3.0f * m_Speed) {
        m_Speed = m_Speed * 0.8f + (moved / dt) * 0.2f;
        if (line.size() >= 2) m_WorkOffset = glm::dot(tool->position - OnLine(line, tool->position), LeftOf(line, m_LineIndex));
        m_LastWorked = tool->position;
        m_HasWorked = true;
    }
    m_LastTool = tool->position;

    // Let go, the tool keeps its place on the line: where it last worked.
    m_Anchor = OnLine(line, _Hand.IsDown() || !m_HasWorked ? tool->position : m_LastWorked);
    const auto working = [&](float _T) { return ToolAhead(line, _T); };
    // Let go, the tool may wait off its line (the grinder steps aside): a press brings it back
    // over the first moments, and both its way back and its place on the line must be clear.
    const auto comingBack = [&](float _T) { return Lerp(tool->position, working(_T), _T / c_ComeBack); };
    const float margin = m_Skill.m_ObstacleMargin;
    const auto threatens = [&](float _Horizon) {
        return m_Watch.Threatens(working, tool->radius, tool->centreReach, margin, _Horizon) ||
               (!_Hand.IsDown() && m_Watch.Threatens(comingBack, tool->radius, tool->centreReach, margin, _Horizon));
    };
    bool threatened = threatens(m_Skill.m_ReactionTime + c_LookAhead);
    // A way that never clears: after a while a player goes as soon as nothing touches right now.
    if (!threatened) m_ClearSince = now;
    else if (now - m_ClearSince > c_Patience) threatened = threatens(0.0f);
    // What the bot does now is what it saw a reaction time ago.
    m_Wanted.push_back(!threatened);
    const size_t late = static_cast<size_t>(std::lround(m_Skill.m_ReactionTime / dt));
    while (m_Wanted.size() > late + 1) m_Wanted.pop_front();
    const bool hold = m_Wanted.front();
    if (!hold) {
        if (_Hand.IsDown()) {
            ++m_LetGoForObstacles;
            _Hand.Release();
            m_ReleasedAt = now;
        }
        return;
    }
    if (!_Hand.IsDown()) {
        if (_Hand.IsBusy() || (m_ReleasedAt >= 0.0 && now - m_ReleasedAt < c_PressPause)) return;
        _Hand.Press(_Sight.GetScreenSize() * 0.5f);
        ++m_Holds;
        m_StillSince = now;
        return;
    }
    if (moved > 1e-4f) m_StillSince = now;
    else if (now - m_StillSince > c_StallTime) {
        _Hand.Release();
        m_ReleasedAt = now;
    }
}

std::string HoldPlayer::Describe() const
{
    return std::string(WorkName()) + " in " + std::to_string(m_Holds) + " hold" + (m_Holds == 1 ? "" : "s") + ", let go " +
           std::to_string(m_LetGoForObstacles) + " time" + (m_LetGoForObstacles == 1 ? "" : "s") + " for an obstacle";
}

bool CutPlayer::Recognises(const Sight& _Sight) const { return _Sight.Shown<CutView>() != nullptr; }

std::optional<HoldPlayer::ToolSight> CutPlayer::FindTool(const Sight& _Sight) const
{
    for (const CuttingTool* torch : FindObjectsOfType<CuttingTool>()) {
        ToolSight sight;
        sight.position = torch->GetTransform()->GetPosition();
        // The ring round the nozzle marks how close an obstacle may come; it shows while held.
        sight.radius = 0.25f;
        sight.centreReach = true;
        if (torch->m_HelpCircle) {
            if (const std::optional<Bounds> ring = _Sight.WorldBounds(*torch->m_HelpCircle)) sight.radius = std::max(ring->extents.x, ring->extents.z);
        }
        return sight;
    }
    return std::nullopt;
}

std::vector<Vector3> CutPlayer::GuideLine() const
{
    for (const MetalObject_Cut* cut : FindObjectsOfType<MetalObject_Cut>()) {
        if (cut->m_DotLine) return WorldLine(*cut->m_DotLine);
    }
    return {};
}

bool BorderPlayer::Recognises(const Sight& _Sight) const { return _Sight.Shown<BorderView>() != nullptr; }

std::optional<HoldPlayer::ToolSight> BorderPlayer::FindTool(const Sight& _Sight) const
{
    for (const MetalObject_Border* border : FindObjectsOfType<MetalObject_Border>()) {
        if (!border->m_BorderTool) continue;
        const GameObject& grinder = *border->m_BorderTool;
        ToolSight sight;
        sight.position = grinder.GetTransform()->GetPosition();
        // Its wheel is what meets an obstacle.
        const Transform* wheel = grinder.GetTransform()->Find("Wheel");
        const std::optional<Bounds> bounds = _Sight.WorldBounds(wheel ? *wheel->GetGameObject() : grinder);
        sight.radius = bounds ? std::max(bounds->extents.x, bounds->extents.z) : 0.3f;
        return sight;
    }
    return std::nullopt;
}

std::vector<Vector3> BorderPlayer::GuideLine() const
{
    for (const MetalObject_Border* border : FindObjectsOfType<MetalObject_Border>()) {
        if (border->m_BorderDotLine) return WorldLine(*border->m_BorderDotLine);
    }
    return {};
}

} // namespace Game
