#pragma once
// UiSystem: the runtime's interface service. Each frame (step 2b, after the Start calls and
// before the updates) it lays the canvases out for the screen and feeds the pointer to the
// buttons: a press goes to the button of the topmost raycast target under the pointer, the
// release to the button that took the press, and a click when the release lands on it too.
// Renderers ask it for the frame's triangles; the runner's test aids for the visible elements.
// Every query lays the interface out first, for the runtime's current screen size.
//
// Order: root canvases by m_SortingOrder, then creation order; inside a canvas, parents before
// children and earlier siblings before later ones. What is drawn later is on top and is hit
// first. Only active objects with enabled components take part; a canvas group with
// m_BlocksRaycasts off lets touches through its whole subtree.

#include "platform/math/MathTypes.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Rect.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Button;
class Canvas;
class GameObject;
class GlyphAtlas;
class Graphic;
class InputState;
class UiDrawList;

// One element the player can see: an object under a root canvas with a graphic or a button,
// active, and not fully transparent.
struct UiElementInfo {
    GameObject* object = nullptr;
    std::string path;          // object names from the root canvas down, joined by '/'
    std::string text;          // the text shown, for texts
    bool hasText = false;
    std::string picture;       // the asset an image shows, for images with a loaded picture
    float opacity = 0.0f;      // the groups' alpha times the graphic's colour alpha
    bool interactable = false; // a button would react now / the groups allow interaction
    Rect screenRect;           // screen-aligned bounds, pixels
    Vector2 centre{0.0f};      // the rectangle's centre on screen
};

class UiSystem {
public:
    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Fits the root canvases to the screen and runs the layout containers (idempotent).
    void UpdateLayout();
    // Frame step 2b.
    void HandlePointer(const InputState& _Input);
    // The topmost raycast target under a screen point, or nullptr.
    Graphic* Raycast(const Vector2& _ScreenPoint) const;
    // The button a touch at this point would go to, or nullptr.
    Button* FindButtonAt(const Vector2& _ScreenPoint) const;

    // The frame's interface as triangles .
    void BuildDrawList(UiDrawList& _List);

    // Every visible element, in draw order .
    std::vector<UiElementInfo> CollectVisible();
    // The centre of the topmost visible element whose name (or path ending) is _Name.
    std::optional<Vector2> LocateElement(const std::string& _Name);
    // The --ui-dump lines of the visible interface (format in docs/ENGINE.md).
    std::vector<std::string> DumpLines();
    static std::string FormatDumpLine(const UiElementInfo& _Element);

    // Canvases register while active and enabled.
    void AddCanvas(Canvas& _Canvas);
    void RemoveCanvas(Canvas& _Canvas);

    // Visits every active object under the root canvases in draw order, with the combined
    // state of the groups above it (its own included) and its canvas.
    using Visitor = std::function<void(GameObject&, const GroupState&, const Canvas&)>;
    void Walk(const Visitor& _Visitor) const;

private:
    std::vector<Canvas*> RootCanvases() const;

    std::vector<Canvas*> m_Canvases; // active and enabled, nested ones too
    std::unique_ptr<GlyphAtlas> m_Glyphs;
    Ref<Button> m_PressedButton;
};

} // namespace Engine
