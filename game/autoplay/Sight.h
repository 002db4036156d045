#pragma once
// Sight: what the bot sees of the frame just drawn, as a player looks at the screen: the
// interface elements that are visible (where, how opaque, whether they look pressable, their
// text), which screen is up, and where things of the scene stand on the screen (the main
// camera's projection of objects that are drawn). The bot reads nothing else: no scores, no
// controller's state.

#include "game/core/EngineNames.h"
#include "game/screens/View.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/math/Bounds.h"
#include "platform/math/MathTypes.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiSystem.h"

#include <optional>
#include <string>
#include <vector>

namespace Game {

class Sight {
public:
    // Looks at the frame just run.
    void Refresh();

    double GetTime() const { return m_Time; }
    float GetDeltaTime() const { return m_DeltaTime; }
    Vector2 GetScreenSize() const { return m_ScreenSize; }
    // A length on screen in pixels of the 1080 x 1920 reference, as it is on this screen.
    float Pixels(float _ReferencePixels) const;

    const std::vector<UiElementInfo>& GetElements() const { return m_Elements; }
    // The topmost visible element whose name (or path ending, "Menu/Play") is _Name.
    const UiElementInfo* FindElement(const std::string& _Name) const;
    // The visible elements whose object carries a T, in draw order.
    template <class T>
    std::vector<const UiElementInfo*> ElementsWith() const;

    // The screen of type T when it is up: shown and done fading in.
    template <class T>
    T* Shown() const;

    // Where a world point is drawn, in screen pixels, when it is in front of the main camera.
    std::optional<Vector2> ToScreen(const Vector3& _World) const;
    // The world point drawn at a screen point _Depth in front of the main camera.
    Vector3 ToWorld(const Vector2& _Screen, float _Depth) const;
    // How far in front of the main camera a world point is.
    float DepthOf(const Vector3& _World) const;
    // The screen rectangle a drawn object covers: its renderers' bounds (and those below it)
    // projected, when any part is in front of the camera.
    std::optional<Rect> ScreenBounds(const GameObject& _Object) const;
    // The world bounds of what an object draws (its renderers and those below it).
    std::optional<Bounds> WorldBounds(const GameObject& _Object) const;
    // "#RRGGBB": how the bot names a colour it saw.
    static std::string ColourName(const Color& _Colour);

private:
    static bool IsUp(const ViewBase* _View);

    double m_Time = 0.0;
    float m_DeltaTime = 0.0f;
    Vector2 m_ScreenSize{1.0f};
    std::vector<UiElementInfo> m_Elements;
};

template <class T>
std::vector<const UiElementInfo*> Sight::ElementsWith() const
{
    std::vector<const UiElementInfo*> found;
    for (const UiElementInfo& element : m_Elements) {
        if (element.object && element.object->template GetComponent<T>()) found.push_back(&element);
    }
    return found;
}

template <class T>
T* Sight::Shown() const
{
    for (T* view : FindObjectsOfType<T>()) {
        if (IsUp(view)) return view;
    }
    return nullptr;
}

} // namespace Game
