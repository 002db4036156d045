/*
 * Takes a snapshot of the clock, the screen size and the visible interface elements, then answers
 * questions about the frame. Refresh has to run first: element lookups and pixel scaling read the
 * snapshot, while the projections ask the main camera and the scene at the time of the call.
 */
#include "game/autoplay/Sight.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cstdio>

namespace Game {

void Sight::Refresh()
{
    const World& world = World::Current();
    m_Time = world.GetTimeExact();
    m_DeltaTime = world.GetDeltaTime();
    m_ScreenSize = Vector2(static_cast<float>(world.GetScreenWidth()), static_cast<float>(world.GetScreenHeight()));
    // The list is replaced here, so element pointers handed out earlier must not be kept across a
    // Refresh.
    m_Elements = Runtime::Current().GetUi().CollectVisible();
}

// On 1080 x 2400 the ratios are 1 and 1.25, so 60 stays 60; on 540 x 1920 the smaller is 0.5 and
// 60 becomes 30.
float Sight::Pixels(float _ReferencePixels) const
{
    // The canvas keeps the whole reference area on screen.
    return _ReferencePixels * std::min(m_ScreenSize.x / 1080.0f, m_ScreenSize.y / 1920.0f);
}

const UiElementInfo* Sight::FindElement(const std::string& _Name) const
{
    for (auto element = m_Elements.rbegin(); element != m_Elements.rend(); ++element) {
        const std::string& path = element->path;
        if (path == _Name) return &*element;
        // The ending must follow a slash: "Play" finds "Menu/Play" but not "Menu/AutoPlay". The
        // strict size test keeps the index of that slash from wrapping below zero.
        if (path.size() > _Name.size() && path.compare(path.size() - _Name.size(), _Name.size(), _Name) == 0 &&
            path[path.size() - _Name.size() - 1] == '/') {
            return &*element;
        }
    }
    return nullptr;
}

bool Sight::IsUp(const ViewBase* _View)
{
    if (!_View || !_View->GetGameObject()->IsActiveInHierarchy() || !_View->m_Group) return false;
    return _View->m_Group->m_Alpha >= 0.99f;
}

std::optional<Vector2> Sight::ToScreen(const Vector3& _World) const
{
    const Camera* camera = Camera::GetMain();
    if (!camera) return std::nullopt;
    const Vector3 point = camera->WorldToScreenPoint(_World);
    if (point.z <= 0.0f) return std::nullopt;
    return Vector2(point.x, point.y);
}

Vector3 Sight::ToWorld(const Vector2& _Screen, float _Depth) const
{
    const Camera* camera = Camera::GetMain();
    if (!camera) return Vector3(0.0f);
    return camera->ScreenToWorldPoint(Vector3(_Screen, _Depth));
}

float Sight::DepthOf(const Vector3& _World) const
{
    const Camera* camera = Camera::GetMain();
    if (!camera) return 0.0f;
    return camera->WorldToScreenPoint(_World).z;
}

std::optional<Bounds> Sight::WorldBounds(const GameObject& _Object) const
{
    std::optional<Bounds> bounds;
    for (Renderer* renderer : _Object.GetComponentsInChildren<Renderer>()) {
        if (!renderer->IsEnabled() || !renderer->GetGameObject()->IsActiveInHierarchy()) continue;
        const Bounds own = renderer->GetBounds();
        // The first box is taken whole, so no default starting box can stretch the result.
        if (bounds) bounds->Encapsulate(own);
        else bounds = own;
    }
    return bounds;
}

std::string Sight::ColourName(const Color& _Colour)
{
    // Rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, written 80. Clamping keeps each channel to
    // two digits.
    const auto byte = [](float _Channel) { return static_cast<int>(std::clamp(_Channel, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char text[16];
    std::snprintf(text, sizeof(text), "#%02X%02X%02X", byte(_Colour.r), byte(_Colour.g), byte(_Colour.b));
    return text;
}

std::optional<Rect> Sight::ScreenBounds(const GameObject& _Object) const
{
    const std::optional<Bounds> bounds = WorldBounds(_Object);
    if (!bounds) return std::nullopt;
    std::optional<Vector2> low, high;
    // The three low bits pick the signs: corner 5 is binary 101, so +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const std::optional<Vector2> point = ToScreen(bounds->center + bounds->extents * sign);
        // Corners behind the camera are skipped, so the rectangle spans just those in front.
        if (!point) continue;
        low = low ? glm::min(*low, *point) : *point;
        high = high ? glm::max(*high, *point) : *point;
    }
    if (!low) return std::nullopt;
    return Rect::FromMinMax(*low, *high);
}

} // namespace Game
