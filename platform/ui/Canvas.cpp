/*
 * Scales an interface to the screen and registers its canvas with the UiSystem while enabled.
 * FitToScreen gets one factor from ComputeScaleFactor, divides the screen size by it to get the
 * canvas size, and sets it as the object's scale, so both together cover the screen exactly.
 * FindRootCanvas tells which canvas in a chain of parents is the outermost.
 */
#include "platform/ui/Canvas.h"
#include "platform/assets/Fields.h"
#include "platform/core/Installed.h"
#include "platform/math/Elementary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine {

FORGE_DEFINE_TYPE(Canvas)

void Canvas::DeclareFields(Fields<Canvas>& _Fields)
{
    _Fields.Add("m_SortingOrder", &Canvas::m_SortingOrder);
    _Fields.Add("m_ReferenceResolution", &Canvas::m_ReferenceResolution);
    _Fields.Add("m_ScreenMatchMode", &Canvas::m_ScreenMatchMode);
    _Fields.Add("m_MatchWidthOrHeight", &Canvas::m_MatchWidthOrHeight);
}

float Canvas::ComputeScaleFactor(int _ScreenWidth, int _ScreenHeight) const
{
    if (m_ReferenceResolution.x <= 0.0f || m_ReferenceResolution.y <= 0.0f) return 1.0f;
    // At least one pixel is assumed, which keeps the factor above zero for a window of no size:
    // FitToScreen divides by it and the blend below takes its logarithm.
    const float byWidth = static_cast<float>(std::max(1, _ScreenWidth)) / m_ReferenceResolution.x;
    const float byHeight = static_cast<float>(std::max(1, _ScreenHeight)) / m_ReferenceResolution.y;
    switch (m_ScreenMatchMode) {
    case ScreenMatchMode::EXPAND: return std::min(byWidth, byHeight);
    case ScreenMatchMode::SHRINK: return std::max(byWidth, byHeight);
    case ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT: {
        const float match = std::clamp(m_MatchWidthOrHeight, 0.0f, 1.0f);
        // Blending logarithms treats doubling and halving as equal opposites: factors 2 and 0.5
        // with a match of 0.5 give 1, where a plain average would give 1.25.
        return Mathf::Exp2(Mathf::Log2(byWidth) * (1.0f - match) + Mathf::Log2(byHeight) * match);
    }
    }
    return 1.0f;
}

Canvas* Canvas::FindRootCanvas(const GameObject& _Object)
{
    Canvas* root = nullptr;
    for (const Transform* at = _Object.GetTransform(); at; at = at->GetParent()) {
        // The walk does not stop at the first canvas found; each one higher up replaces it, so the
        // topmost remains.
        if (auto* canvas = at->GetGameObject()->GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

void Canvas::OnEnable() { Installed<UiSystem>::Get().AddCanvas(*this); }

void Canvas::OnDisable() { Installed<UiSystem>::Get().RemoveCanvas(*this); }

bool Canvas::IsRootCanvas() const { return FindRootCanvas(*GetGameObject()) == this; }

void Canvas::FitToScreen(int _ScreenWidth, int _ScreenHeight)
{
    auto* rect = ObjectCast<RectTransform>(GetTransform());
    if (!rect) return;
    m_ScaleFactor = ComputeScaleFactor(_ScreenWidth, _ScreenHeight);
    const Vector2 size = Vector2(static_cast<float>(_ScreenWidth), static_cast<float>(_ScreenHeight)) / m_ScaleFactor;
    // The root canvas ignores its anchors: it is the screen.
    if (rect->GetSizeDelta() != size) rect->SetSizeDelta(size);
    // The position set below is that of the pivot, so the pivot must be in the middle for the
    // canvas to reach from 0 to the full width and height.
    if (rect->GetPivot() != Vector2(0.5f)) rect->SetPivot(Vector2(0.5f));
    const Vector3 centre(static_cast<float>(_ScreenWidth) * 0.5f, static_cast<float>(_ScreenHeight) * 0.5f, 0.0f);
    // Parents above a root canvas are expected to sit at the origin, unscaled.
    if (rect->GetPosition() != centre) rect->SetPosition(centre);
    if (rect->GetRotation() != QuaternionIdentity) rect->SetRotation(QuaternionIdentity);
    // Undoes the division above: a 540x960 screen has factor 0.5 under the default rule, a canvas
    // of 1080x1920 units, and 540x960 pixels again after scaling.
    if (rect->GetLocalScale() != Vector3(m_ScaleFactor)) rect->SetLocalScale(Vector3(m_ScaleFactor));
    rect->SyncWithParent();
}

} // namespace Engine
