/*
 * Runs the interface in two passes over the root canvases: a layout pass that places elements
 * parent first, and a walk that visits active objects in draw order. Hit testing, triangle
 * building and the list of visible elements are all visitors handed to that walk, so they agree on
 * order and on group state. Raycast and FindButtonAt use the positions left by the last layout
 * pass, while HandlePointer, BuildDrawList and CollectVisible run one themselves first. Between
 * frames the only touch state kept is the button that took the last press.
 */
#include "platform/ui/UiSystem.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Installed.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine {

UiSystem::UiSystem() : m_Glyphs(std::make_unique<GlyphAtlas>()) {}

UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(Canvas& _Canvas)
{
    // A canvas listed twice would be walked and drawn twice, so a repeated registration is
    // ignored.
    if (std::find(m_Canvases.begin(), m_Canvases.end(), &_Canvas) == m_Canvases.end()) m_Canvases.push_back(&_Canvas);
}

void UiSystem::RemoveCanvas(Canvas& _Canvas) { std::erase(m_Canvases, &_Canvas); }

std::vector<Canvas*> UiSystem::RootCanvases() const
{
    std::vector<Canvas*> roots;
    for (Canvas* canvas : m_Canvases) {
        // Nested canvases stay out of the result because their objects are reached through the
        // root above them; listing them here would visit them twice.
        if (canvas->IsRootCanvas()) roots.push_back(canvas);
    }
    // By sorting order, then creation order.
    std::sort(roots.begin(), roots.end(), [](const Canvas* _A, const Canvas* _B) {
        if (_A->m_SortingOrder != _B->m_SortingOrder) return _A->m_SortingOrder < _B->m_SortingOrder;
        // std::sort does not preserve the order of equal elements, so canvases with the same
        // sorting order need this second key to keep a steady order from frame to frame.
        return _A->GetInstanceId() < _B->GetInstanceId();
    });
    return roots;
}

namespace {

// Goes parent first because an element is placed from its parent's current rectangle. The groups
// arrange before the recursion, so the children then sync with what their group has just set.
// Inactive objects are still synced, and so are their children; only their layout groups are
// skipped.
void LayOut(Transform& _Transform)
{
    if (auto* rect = ObjectCast<RectTransform>(&_Transform)) rect->SyncWithParent();
    GameObject& object = *_Transform.GetGameObject();
    if (object.IsActiveInHierarchy()) {
        for (const auto& component : object.GetAllComponents()) {
            if (auto* group = ObjectCast<LayoutGroup>(component.get()); group && group->IsEnabled()) group->Arrange();
        }
    }
    for (Transform* child : _Transform.GetChildren()) LayOut(*child);
}

// _State is passed by value: the groups on this object change the copy that its visitor call and
// its children receive, and siblings keep the parent's state. All groups on the object are entered
// before the visitor runs. An inactive object ends the walk for its whole subtree.
void WalkObject(GameObject& _Object, GroupState _State, const Canvas& _Canvas, const UiSystem::Visitor& _Visitor)
{
    if (!_Object.IsActiveInHierarchy()) return;
    for (const auto& component : _Object.GetAllComponents()) {
        if (const auto* group = ObjectCast<const CanvasGroup>(component.get())) _State = _State.Enter(*group);
    }
    _Visitor(_Object, _State, _Canvas);
    // By index: a visitor may not change the hierarchy, but keep the walk safe if one does.
    const auto& children = _Object.GetTransform()->GetChildren();
    for (size_t i = 0; i < children.size(); ++i) WalkObject(*children[i]->GetGameObject(), _State, _Canvas, _Visitor);
}

// Climbs from the object and puts each parent's name in front: "Label", then "Panel/Label", then
// "Menu/Panel/Label". The canvas's own name is added before the loop stops, and objects above the
// canvas are left out.
std::string PathOf(const GameObject& _Object, const Canvas& _Canvas)
{
    std::string path;
    for (const Transform* at = _Object.GetTransform(); at; at = at->GetParent()) {
        path = path.empty() ? at->GetGameObject()->GetName() : at->GetGameObject()->GetName() + "/" + path;
        if (at == _Canvas.GetTransform()) break;
    }
    return path;
}

Graphic* FirstGraphic(const GameObject& _Object)
{
    for (const auto& component : _Object.GetAllComponents()) {
        if (auto* graphic = ObjectCast<Graphic>(component.get()); graphic && graphic->IsEnabled()) return graphic;
    }
    return nullptr;
}

// Tests only whether the button is enabled, not whether it is interactable, so a button that is
// not interactable is still found and the search in FindButtonAt goes no higher.
Button* OwnButton(const GameObject& _Object)
{
    for (const auto& component : _Object.GetAllComponents()) {
        if (auto* button = ObjectCast<Button>(component.get()); button && button->IsEnabled()) return button;
    }
    return nullptr;
}

} // namespace

void UiSystem::Walk(const Visitor& _Visitor) const
{
    for (Canvas* canvas : RootCanvases()) WalkObject(*canvas->GetGameObject(), GroupState{}, *canvas, _Visitor);
}

void UiSystem::UpdateLayout()
{
    const World& world = World::Current();
    for (Canvas* canvas : RootCanvases()) {
        // The root gets its size before the descent, since the rectangles below are derived from
        // it.
        canvas->FitToScreen(world.GetScreenWidth(), world.GetScreenHeight());
        LayOut(*canvas->GetTransform());
    }
}

// Does not stop at the first hit: the walk runs in draw order, so each later hit replaces the
// earlier one and the last to remain is the one on top.
Graphic* UiSystem::Raycast(const Vector2& _ScreenPoint) const
{
    Graphic* topmost = nullptr;
    Walk([&](GameObject& _Object, const GroupState& _State, const Canvas&) {
        if (!_State.blocksRaycasts) return;
        for (Graphic* graphic : _Object.GetComponents<Graphic>()) {
            if (!graphic->IsActiveAndEnabled() || !graphic->m_RaycastTarget) continue;
            const RectTransform* rect = graphic->GetRectTransform();
            if (rect && rect->ContainsScreenPoint(_ScreenPoint)) topmost = graphic;
        }
    });
    return topmost;
}

Button* UiSystem::FindButtonAt(const Vector2& _ScreenPoint) const
{
    Graphic* hit = Raycast(_ScreenPoint);
    if (!hit) return nullptr;
    // The touch goes to the nearest button at or above what it hit, within its canvas.
    const Canvas* canvas = Canvas::FindRootCanvas(*hit->GetGameObject());
    for (const Transform* at = hit->GetTransform(); at; at = at->GetParent()) {
        if (Button* button = OwnButton(*at->GetGameObject())) return button;
        // Checked after the button test, so a button on the canvas's own object can still take the
        // touch.
        if (canvas && at == canvas->GetTransform()) break;
    }
    return nullptr;
}

// The press is handled before the release, so a tap that begins and ends within one frame still
// reaches its button.
void UiSystem::HandlePointer(const InputState& _Input)
{
    // Every frame, so that game code reads the same element positions in every run mode.
    UpdateLayout();
    const Vector2 position = _Input.GetPointerPosition();
    if (_Input.GetPointerDown()) {
        // A press whose release went missing ends before the next one starts.
        if (Button* stale = m_PressedButton.Get()) {
            // Cleared before the call, so that code run by the release finds no press pending. The
            // false tells the button that the pointer did not come up over it.
            m_PressedButton = nullptr;
            stale->HandlePointerUp(false);
        }
        if (Button* button = FindButtonAt(position)) {
            button->HandlePointerDown();
            // Remembered only if the button accepted the press; otherwise the coming release has
            // nobody to go to.
            if (button->IsPressed()) m_PressedButton = button;
        }
    }
    if (_Input.GetPointerUp()) {
        if (Button* pressed = m_PressedButton.Get()) {
            m_PressedButton = nullptr;
            // Compares buttons, not graphics: pressing a button's label and releasing on its
            // background still counts as landing on it.
            pressed->HandlePointerUp(FindButtonAt(position) == pressed);
        }
    }
}

void UiSystem::BuildDrawList(UiDrawList& _List)
{
    UpdateLayout();
    // A glyph atlas that grew or started over while building invalidates what was built.
    for (int attempt = 0; attempt < 3; ++attempt) {
        _List.Clear();
        // Read before the walk, because building geometry can change the atlas. An unchanged
        // number afterwards means that the list matches the atlas; otherwise it is built again, at
        // most three times in all, and the last list stays in _List.
        const uint64_t generation = m_Glyphs->GetGeneration();
        Walk([&](GameObject& _Object, const GroupState& _State, const Canvas& _Canvas) {
            if (_State.alpha <= 0.0f) return;
            UiDrawContext context{_List, *m_Glyphs, _State.alpha, _Canvas.GetScaleFactor()};
            for (Graphic* graphic : _Object.GetComponents<Graphic>()) {
                if (graphic->IsActiveAndEnabled()) graphic->BuildGeometry(context);
            }
        });
        if (generation == m_Glyphs->GetGeneration()) return;
    }
}

std::vector<UiElementInfo> UiSystem::CollectVisible()
{
    UpdateLayout();
    std::vector<UiElementInfo> elements;
    Walk([&](GameObject& _Object, const GroupState& _State, const Canvas& _Canvas) {
        const Graphic* graphic = FirstGraphic(_Object);
        const Button* button = OwnButton(_Object);
        const auto* rect = ObjectCast<const RectTransform>(_Object.GetTransform());
        if ((!graphic && !button) || !rect) return;
        UiElementInfo info;
        info.object = &_Object;
        // A group alpha of 0.5 and a colour alpha of 0.5 give 0.25. A button without a graphic
        // counts with the group's alpha alone.
        info.opacity = _State.alpha * (graphic ? graphic->GetDrawColor().a : 1.0f);
        // Below half a percent nothing shows, and the dump would print it as 0.00.
        if (info.opacity < 0.005f) return;
        info.path = PathOf(_Object, _Canvas);
        for (const Text* text : _Object.GetComponents<Text>()) {
            if (!text->IsEnabled()) continue;
            info.text = text->m_Text;
            info.hasText = true;
            break;
        }
        for (const Image* image : _Object.GetComponents<Image>()) {
            if (!image->IsEnabled() || !image->m_Sprite) continue;
            if (AssetDatabase* assets = Installed<AssetDatabase>::TryGet()) info.picture = assets->FindPath(image->m_Sprite.get());
            // Ends at the first enabled image with a sprite, even when no asset database is
            // installed and the path stays empty.
            break;
        }
        info.interactable = button ? button->IsInteractable() : _State.interactable;
        info.screenRect = rect->GetScreenRect();
        // The local rectangle is measured from the pivot, so its centre is rarely the origin: at
        // width 100 and pivot x 0 it lies at x = 50. The transform then takes it to the screen.
        info.centre = Vector2(rect->TransformPoint(Vector3(rect->GetRect().Center(), 0.0f)));
        elements.push_back(std::move(info));
    });
    return elements;
}

std::optional<Vector2> UiSystem::LocateElement(const std::string& _Name)
{
    std::optional<Vector2> found;
    for (const UiElementInfo& element : CollectVisible()) {
        // The slash before the name makes a path ending match whole names only: "Panel/Ok" finds
        // "Menu/Panel/Ok", but "el/Ok" does not.
        const bool matches = element.object->GetName() == _Name || element.path == _Name ||
                             (element.path.size() > _Name.size() && element.path.ends_with("/" + _Name));
        if (matches) found = element.centre; // the last one drawn is on top
    }
    return found;
}

namespace {

// Escapes line breaks and other control characters so that a dump entry stays on one line; byte
// 0x1B becomes \x1B.
std::string Quote(const std::string& _Text)
{
    std::string quoted = "\"";
    for (const char c : _Text) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        default:
            // Without the cast, bytes from 0x80 up would be negative where char is signed and
            // would be escaped too; this way UTF-8 text passes through unchanged.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof(escaped), "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
                quoted += escaped;
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

} // namespace

// Only the numbers go through the fixed buffer; names and texts of any length are appended as
// strings. Pixels are rounded to whole numbers, so 10.4 prints as 10.
std::string UiSystem::FormatDumpLine(const UiElementInfo& _Element)
{
    char numbers[160];
    std::snprintf(numbers, sizeof(numbers), " alpha=%.2f interactable=%s rect=%ld,%ld,%ld,%ld", static_cast<double>(_Element.opacity),
                  _Element.interactable ? "yes" : "no", std::lround(_Element.screenRect.x), std::lround(_Element.screenRect.y),
                  std::lround(_Element.screenRect.width), std::lround(_Element.screenRect.height));
    std::string line = "ui " + Quote(_Element.path) + numbers;
    if (!_Element.picture.empty()) line += " picture=" + Quote(_Element.picture);
    // Depends on the flag and not on the string, so an empty caption still prints text="".
    if (_Element.hasText) line += " text=" + Quote(_Element.text);
    return line;
}

std::vector<std::string> UiSystem::DumpLines()
{
    std::vector<std::string> lines;
    for (const UiElementInfo& element : CollectVisible()) lines.push_back(FormatDumpLine(element));
    return lines;
}

} // namespace Engine
