#include "game/autoplay/PourPlayer.h"
#include "game/pouring/MetalButton.h"
#include "game/pouring/PouringEmitter.h"
#include "game/pouring/PouringView.h"
#include "game/pouring/SpreadOutMesh.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace Game {

namespace {

// Seconds without growth under the stream after which the mould counts as full, and after
// which a press that brought no metal is given up.
constexpr double c_FullAfter = 1.2;
constexpr double c_NoMetalAfter = 2.0;
// Seconds to wait after letting go before pressing again.
constexpr double c_PauseAfterRelease = 0.5;
// Growth below this share of the area counts as none.
constexpr float c_Growth = 0.002f;

} // namespace

bool PourPlayer::Recognises(const Sight& _Sight) const { return _Sight.Shown<PouringView>() != nullptr; }

void PourPlayer::Begin(const Sight& _Sight)
{
    m_Step.clear();
    m_PourPicked = false;
    m_Finished = false;
    m_TrashSeen = false;
    m_PressedAt = m_ReleasedAt = m_GrewAt = -1.0;
    m_LastArea = 0.0f;
    m_PotStillFrames = 0;
    m_Pours = 0;
    m_Presses = 0;
    m_Metals.clear();
}

float PourPlayer::PuddleArea()
{
    float area = 0.0f;
    for (const SpreadOutMesh* puddle : FindObjectsOfType<SpreadOutMesh>()) {
        const std::shared_ptr<Mesh>& mesh = puddle->GetMesh();
        if (!mesh) continue;
        const std::vector<Vector3>& vertices = mesh->GetVertices();
        const std::vector<int>& triangles = mesh->GetTriangles();
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const Vector3 a = vertices[static_cast<size_t>(triangles[i])];
            const Vector3 b = vertices[static_cast<size_t>(triangles[i + 1])];
            const Vector3 c = vertices[static_cast<size_t>(triangles[i + 2])];
            area += 0.5f * std::abs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z));
        }
    }
    return area;
}

bool PourPlayer::IsPotAtRest(const Sight& _Sight)
{
    const Ref<PouringEmitter> pot = PouringEmitter::Instance();
    if (!pot || !pot->m_Model || !pot->m_Model->IsActiveInHierarchy()) {
        m_PotStillFrames = 0;
        return false;
    }
    const Vector3 position = pot->GetTransform()->GetPosition();
    m_PotStillFrames = glm::length(position - m_PotPosition) < 1e-4f ? m_PotStillFrames + 1 : 0;
    m_PotPosition = position;
    return m_PotStillFrames >= 10;
}

void PourPlayer::Play(const Sight& _Sight, Hand& _Hand)
{
    const double now = _Sight.GetTime();
    const bool potAtRest = IsPotAtRest(_Sight);
    const UiElementInfo* stepText = _Sight.FindElement("PouringView/StepText");
    const std::string step = stepText ? stepText->text : std::string();
    const bool stepMoved = step != m_Step;
    m_Step = step;
    const bool trashShown = _Sight.FindElement("TrashButton") != nullptr;
    const bool trashGone = m_TrashSeen && !trashShown;
    m_TrashSeen = m_TrashSeen || trashShown;

    if (_Hand.IsDown()) {
        Hold(_Sight, _Hand);
        const double held = now - m_PressedAt;
        // The screen moved on: this pour is done, and after the last one the pot leaves.
        if (stepMoved || trashGone) {
            ++m_Pours;
            m_PourPicked = false;
            m_Finished = trashGone;
            _Hand.Release();
        } else if (m_GrewAt < 0.0 && held > c_NoMetalAfter) {
            _Hand.Release(); // the press brought nothing: the pot was not ready
        } else if (m_GrewAt >= 0.0 && now - m_GrewAt > c_FullAfter) {
            _Hand.Release(); // nothing spreads any more under the stream: full
        }
        if (!_Hand.IsDown()) m_ReleasedAt = now;
        return;
    }
    if (m_Finished || _Hand.IsBusy()) return;
    if (m_ReleasedAt >= 0.0 && now - m_ReleasedAt < c_PauseAfterRelease) return;

    // A metal first, when the row offers one.
    if (!m_PourPicked) {
        std::vector<const UiElementInfo*> metals;
        for (const UiElementInfo* button : _Sight.ElementsWith<MetalButton>()) {
            if (button->interactable && button->opacity > 0.99f) metals.push_back(button);
        }
        if (!metals.empty()) {
            const UiElementInfo& chosen = *metals[static_cast<size_t>(m_Dice.Range(0, static_cast<int>(metals.size())))];
            const MetalButton* button = chosen.object->GetComponent<MetalButton>();
            m_Metals.push_back(button->m_ColorImage ? Sight::ColourName(button->m_ColorImage->m_Color) : "a metal");
            _Hand.Tap(chosen.centre);
            m_PourPicked = true;
            return;
        }
    }
    const UiElementInfo* pour = _Sight.FindElement("PourButton");
    if (!pour || !pour->interactable || !potAtRest) return;
    m_PourPicked = true; // the screen's own choice stands when there is none to make
    _Hand.Press(pour->centre);
    ++m_Presses;
    m_PressedAt = now;
    m_GrewAt = -1.0;
    m_LastArea = PuddleArea();
}

void PourPlayer::Hold(const Sight& _Sight, Hand& _Hand)
{
    const float area = PuddleArea();
    if (area > m_LastArea * (1.0f + c_Growth) + 1e-4f) {
        m_GrewAt = _Sight.GetTime();
        m_LastArea = area;
    }
}

std::string PourPlayer::Describe() const
{
    std::string metals;
    for (const std::string& metal : m_Metals) metals += (metals.empty() ? "" : ", ") + metal;
    return std::to_string(m_Pours) + " pour" + (m_Pours == 1 ? "" : "s") + " held until the mould was full (" + std::to_string(m_Presses) +
           " press" + (m_Presses == 1 ? "" : "es") + (metals.empty() ? "" : "; metals " + metals) + ")";
}

} // namespace Game
