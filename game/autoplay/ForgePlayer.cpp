#include "game/autoplay/ForgePlayer.h"
#include "game/forging/ForgeView.h"
#include "game/forging/MetalObject_Mesh.h"
#include "game/forging/Tool.h"
#include "game/forging/ToolButtonView.h"
#include "platform/core/Layers.h"
#include "platform/math/Elementary.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

constexpr double c_LookTime = 0.5;
// The tool's way: free legs at up to this many world units a frame, the last stretch in to the
// line at the slower pace, and a waypoint counts as reached this close.
constexpr float c_FastStep = 0.1f;
constexpr float c_SlowStep = 0.02f;
constexpr float c_SlowStretch = 0.15f;
constexpr float c_Reached = 0.004f;
// A tool that has not moved for this many frames while asked to is held (by the base, the
// reach of the arm, metal it cannot push further): the leg ends there.
constexpr int c_StuckFrames = 12;
// A stroke works metal sticking out more than this, and starts this far clear of it.
constexpr float c_MinExcess = 0.03f;
constexpr float c_MaxExcess = 1.0f;
constexpr float c_Clearance = 0.15f;
// Between strokes the tool keeps this far off the metal.
constexpr float c_TravelMargin = 0.05f;
// Passes over one side at most before moving on, whatever the lesson says.
constexpr int c_MaxPasses = 5;

Vector2 Flat(const Vector3& _Point) { return {_Point.x, _Point.z}; }

const UiElementInfo* Pressable(const Sight& _Sight, const std::string& _Name)
{
    const UiElementInfo* element = _Sight.FindElement(_Name);
    return element && element->interactable ? element : nullptr;
}

} // namespace

bool ForgePlayer::Recognises(const Sight& _Sight) const { return _Sight.Shown<ForgeView>() != nullptr; }

void ForgePlayer::Begin(const Sight& _Sight)
{
    m_Step = Step::TOOL;
    m_UpSince = _Sight.GetTime();
    m_WaitUntil = m_UpSince + c_LookTime;
    m_Side = m_Passes = 0;
    m_Strokes.clear();
    m_StrokeIndex = 0;
    m_StrokesMade = m_Turns = 0;
    m_StillFrames = m_StuckFrames = m_PlateStillFrames = 0;
    m_Tutorial = false;
}

MetalObject_Mesh* ForgePlayer::TopPlate()
{
    MetalObject_Mesh* top = nullptr;
    for (MetalObject_Mesh* plate : FindObjectsOfType<MetalObject_Mesh>()) {
        if (!top || plate->GetTransform()->GetPosition().y > top->GetTransform()->GetPosition().y) top = plate;
    }
    return top;
}

std::vector<Vector2> ForgePlayer::MeasureFootprint(const Tool& _Tool)
{
    // Rays from all round towards the tool's centre meet its hit volume's outline.
    constexpr int c_Rays = 32;
    constexpr float c_From = 3.0f;
    const Vector3 centre = _Tool.GetTransform()->GetPosition();
    const uint32_t mask = LayerMask::GetMask({"Tool"});
    std::vector<Vector2> footprint;
    for (int i = 0; i < c_Rays; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(c_Rays);
        const Vector3 direction(Engine::Mathf::Cos(angle), 0.0f, Engine::Mathf::Sin(angle));
        RaycastHit hit;
        if (Physics::Raycast(centre + direction * c_From, -direction, hit, c_From, mask)) footprint.push_back(Flat(hit.point - centre));
    }
    return footprint;
}

void ForgePlayer::ReadOutlines(const MetalObject_Mesh& _Plate, std::vector<Vector2>& _Target, std::vector<Vector2>& _Metal)
{
    // The overlay draws the target line; the plate's mesh is built on its outline.
    const Transform& plate = *_Plate.GetTransform();
    _Target.clear();
    _Metal.clear();
    for (const Vector2& point : _Plate.m_PathPolygon) _Target.push_back(Flat(plate.TransformPoint(Vector3(point.x, 0.0f, point.y))));
    for (const Vector2& point : _Plate.m_HullPoints) _Metal.push_back(Flat(plate.TransformPoint(Vector3(point.x, 0.0f, point.y))));
}

void ForgePlayer::PlanSide(const Sight& _Sight, const Tool& _Tool, const MetalObject_Mesh& _Plate)
{
    std::vector<Vector2> target, metal;
    ReadOutlines(_Plate, target, metal);
    // The side the tool works is where it waits when a side begins: its own side of the bench.
    if (m_Passes == 0) {
        Vector2 centre(0.0f);
        for (const Vector2& point : target) centre += point;
        if (!target.empty()) centre /= static_cast<float>(target.size());
        const Vector2 toTool = Flat(_Tool.GetTransform()->GetPosition()) - centre;
        m_SideDirection = glm::length(toTool) > 0.0f ? toTool / glm::length(toTool) : Vector2(0.0f, -1.0f);
    }
    m_Footprint = MeasureFootprint(_Tool);
    std::vector<ForgeStrokes::Stroke> strokes =
        ForgeStrokes::Plan(target, metal, m_Footprint, m_SideDirection, m_Skill.m_ForgeStrokeSpacing, c_MinExcess, c_MaxExcess, c_Clearance);
    m_Strokes.clear();
    for (ForgeStrokes::Stroke& stroke : strokes) {
        if (m_Dice.Chance(m_Skill.m_ForgeSkipChance)) continue;
        const float shift = m_Skill.m_ForgeStopBefore + m_Dice.Range(-m_Skill.m_ForgeStopSpread, m_Skill.m_ForgeStopSpread);
        stroke.contact += stroke.normal * shift;
        m_Strokes.push_back(stroke);
    }
    m_StrokeIndex = 0;
    m_Leg = 0;
    m_Way.clear();
}

bool ForgePlayer::TapButton(const Sight& _Sight, Hand& _Hand, const std::string& _Name)
{
    const UiElementInfo* button = Pressable(_Sight, _Name);
    if (!button) return false;
    _Hand.Tap(button->centre);
    return true;
}

bool ForgePlayer::Drive(const Sight& _Sight, Hand& _Hand, const Tool& _Tool, const Vector2& _To, bool _Slow)
{
    const Vector3 position = _Tool.GetTransform()->GetPosition();
    const Vector2 error = _To - Flat(position);
    const float distance = glm::length(error);
    if (distance < c_Reached) {
        m_StuckFrames = 0;
        return true;
    }
    if (!_Hand.IsDown()) {
        // Down on the tool, unless a button lies under it: the drag moves the tool by what the
        // finger travels, wherever the finger is.
        std::optional<Vector2> at = _Sight.ToScreen(position);
        const Vector2 size = _Sight.GetScreenSize();
        const auto usable = [&](const Vector2& _Point) {
            return _Point.x > size.x * 0.1f && _Point.x < size.x * 0.9f && _Point.y > size.y * 0.2f && _Point.y < size.y * 0.85f &&
                   !Runtime::Current().GetUi().FindButtonAt(_Point);
        };
        _Hand.Press(at && usable(*at) ? *at : size * 0.5f);
        m_StuckFrames = 0;
        m_LastToolPosition = position;
        return false;
    }
    m_StuckFrames = glm::length(position - m_LastToolPosition) < 0.0005f ? m_StuckFrames + 1 : 0;
    m_LastToolPosition = position;
    if (m_StuckFrames > c_StuckFrames) {
        m_StuckFrames = 0;
        return true;
    }
    const float most = _Slow && distance < c_SlowStretch ? c_SlowStep : c_FastStep;
    const Vector2 step = error * std::min(1.0f, most / distance);
    const float depth = _Sight.DepthOf(position);
    const Vector3 finger = _Sight.ToWorld(_Hand.GetPosition(), depth);
    if (const std::optional<Vector2> next = _Sight.ToScreen(finger + Vector3(step.x, 0.0f, step.y))) _Hand.MoveTo(*next);
    return false;
}

void ForgePlayer::Stroke(const Sight& _Sight, Hand& _Hand, const Tool& _Tool, const MetalObject_Mesh& _Plate)
{
    const ForgeStrokes::Stroke& stroke = m_Strokes[m_StrokeIndex];
    if (m_Leg == 0) {
        // To the stroke's start round the metal, not through it.
        if (m_Way.empty()) {
            std::vector<Vector2> target, metal;
            ReadOutlines(_Plate, target, metal);
            m_Way = ForgeStrokes::Travel(Flat(_Tool.GetTransform()->GetPosition()), stroke.start, metal, m_Footprint, c_TravelMargin);
        }
        if (!Drive(_Sight, _Hand, _Tool, m_Way.front(), false)) return;
        m_Way.erase(m_Way.begin());
        if (!m_Way.empty()) return;
    } else if (!Drive(_Sight, _Hand, _Tool, m_Leg == 1 ? stroke.contact : stroke.start, m_Leg == 1)) {
        return;
    }
    if (m_Leg == 1) ++m_StrokesMade;
    if (++m_Leg < 3) return;
    // The stroke is over: the finger comes up (the lesson checks the work then).
    _Hand.Release();
    m_Leg = 0;
    ++m_StrokeIndex;
}

void ForgePlayer::Play(const Sight& _Sight, Hand& _Hand)
{
    const double now = _Sight.GetTime();
    if (now < m_WaitUntil || _Hand.IsBusy()) return;
    Tool* tool = FindObjectOfType<Tool>();
    MetalObject_Mesh* plate = TopPlate();
    if (!plate) return;
    const Vector3 platePosition = plate->GetTransform()->GetPosition();
    m_PlateStillFrames = glm::length(platePosition - m_PlatePosition) < 1e-4f ? m_PlateStillFrames + 1 : 0;
    m_PlatePosition = platePosition;
    const bool mayTurn = Pressable(_Sight, "ReturnButton") != nullptr;
    const bool mayValidate = Pressable(_Sight, "ValidateButton") != nullptr;

    switch (m_Step) {
    case Step::TOOL:
        // The lesson keeps both buttons waiting until the work earns them.
        m_Tutorial = !mayTurn && !mayValidate;
        if (tool) {
            m_Step = Step::PLAN;
            break;
        }
        for (const ToolButtonView* button : FindObjectsOfType<ToolButtonView>()) {
            if (!button->m_Button) continue;
            for (const UiElementInfo& element : _Sight.GetElements()) {
                if (element.object == button->m_Button->GetGameObject() && element.interactable) {
                    _Hand.Tap(element.centre);
                    m_WaitUntil = now + c_LookTime;
                    return;
                }
            }
        }
        break;
    case Step::PLAN: {
        if (!tool) {
            m_Step = Step::TOOL;
            break;
        }
        const Vector3 toolPosition = tool->GetTransform()->GetPosition();
        m_StillFrames = glm::length(toolPosition - m_LastToolPosition) < 1e-4f ? m_StillFrames + 1 : 0;
        m_LastToolPosition = toolPosition;
        if (m_StillFrames < 8 || m_PlateStillFrames < 8) break;
        PlanSide(_Sight, *tool, *plate);
        ++m_Passes;
        m_Step = m_Strokes.empty() ? Step::VALIDATE : Step::STROKE;
        if (m_Strokes.empty() && m_Side == 0 && (m_Skill.m_ForgeTurnOver || !mayValidate)) m_Step = Step::TURN;
        break;
    }
    case Step::STROKE:
        if (!tool) {
            m_Step = Step::TOOL;
            break;
        }
        if (m_StrokeIndex < m_Strokes.size()) {
            Stroke(_Sight, _Hand, *tool, *plate);
            break;
        }
        // A side is done. The lesson lets the plate turn (and the work be checked) only once the
        // side is good enough: another pass until then.
        if (m_Side == 0 && (m_Skill.m_ForgeTurnOver || !mayValidate)) {
            m_Step = mayTurn || m_Passes >= c_MaxPasses ? Step::TURN : Step::PLAN;
        } else {
            m_Step = mayValidate || m_Passes >= c_MaxPasses || !m_Tutorial ? Step::VALIDATE : Step::PLAN;
        }
        m_WaitUntil = now + 0.2;
        break;
    case Step::TURN:
        if (TapButton(_Sight, _Hand, "ReturnButton")) {
            ++m_Turns;
            m_Step = Step::TURNING;
            m_WaitUntil = now + 0.3;
        } else if (mayValidate) {
            m_Step = Step::VALIDATE;
        }
        break;
    case Step::TURNING:
        if (!mayTurn || m_PlateStillFrames < 10) break;
        m_Side = 1;
        m_Passes = 0;
        m_StillFrames = 0;
        m_Step = Step::PLAN;
        break;
    case Step::VALIDATE:
        if (TapButton(_Sight, _Hand, "ValidateButton")) m_Step = Step::DONE;
        break;
    case Step::DONE: break;
    }
}

std::string ForgePlayer::Describe() const
{
    return std::to_string(m_StrokesMade) + " hammer stroke" + (m_StrokesMade == 1 ? "" : "s") + " on " + std::to_string(m_Side + 1) + " side" +
           (m_Side == 0 ? "" : "s") + (m_Step == Step::DONE ? ", validated" : ", not validated");
}

} // namespace Game
