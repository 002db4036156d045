/*
 * Draws an interface picture as a plain quad, as nine slices with fixed borders, or as a partial
 * fill. BuildGeometry settles the colour and the rectangle from GetDrawRect, then chooses the
 * shape by m_Type. BuildFilled cuts straight fills to a smaller rectangle, going through
 * BuildSliced when the sprite has borders, and makes radial fills as a triangle fan. Points are
 * computed in the element's local space and taken to the screen by its transform matrix as they
 * are added to the draw list.
 */
#include "platform/ui/Image.h"
#include "platform/assets/Fields.h"
#include "platform/math/Elementary.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

FORGE_DEFINE_TYPE(Image)

void Image::DeclareFields(Fields<Image>& _Fields)
{
    _Fields.Add("m_Sprite", &Image::m_Sprite);
    _Fields.Add("m_Type", &Image::m_Type);
    _Fields.Add("m_PreserveAspect", &Image::m_PreserveAspect);
    _Fields.Add("m_FillMethod", &Image::m_FillMethod);
    _Fields.Add("m_FillAmount", &Image::m_FillAmount);
    _Fields.Add("m_FillOrigin", &Image::m_FillOrigin);
    _Fields.Add("m_FillClockwise", &Image::m_FillClockwise);
}

Vector2 Image::GetPreferredSize() const { return m_Sprite ? m_Sprite->GetSize() : Vector2(0.0f); }

Rect Image::GetDrawRect() const
{
    const RectTransform* transform = GetRectTransform();
    if (!transform) return {};
    Rect rect = transform->GetRect();
    // Sliced pictures stretch their middle to fill the rectangle, so the aspect setting is not
    // applied to them.
    if (!m_PreserveAspect || !m_Sprite || m_Type == ImageType::SLICED) return rect;
    const Vector2 natural = m_Sprite->GetSize();
    if (natural.x <= 0.0f || natural.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
    // The smaller ratio makes the whole picture fit: a 50 by 50 sprite in a 200 by 100 rectangle
    // gets min(4, 2) = 2 and becomes 100 by 100. With the pivot at 0.5, half of the spare 100
    // units goes to its left.
    const float scale = std::min(rect.width / natural.x, rect.height / natural.y);
    const Vector2 fitted = natural * scale;
    const Vector2 pivot = transform->GetPivot();
    // The fitted picture keeps the pivot where it was.
    return {rect.x + (rect.width - fitted.x) * pivot.x, rect.y + (rect.height - fitted.y) * pivot.y, fitted.x, fitted.y};
}

namespace {

// Maps local points of a rectangle to screen positions and picture coordinates.
struct RectMapper {
    Matrix4x4 toScreen;
    Rect rect;
    Vector2 Position(const Vector2& _Local) const { return Vector2(toScreen * Vector4(_Local, 0.0f, 1.0f)); }
    Vector2 Uv(const Vector2& _Local) const
    {
        // A rectangle without width or height maps to 0 instead of dividing by zero.
        const float u = rect.width != 0.0f ? (_Local.x - rect.x) / rect.width : 0.0f;
        const float v = rect.height != 0.0f ? (_Local.y - rect.y) / rect.height : 0.0f;
        return {u, v};
    }
    UiVertex Vertex(const Vector2& _Local, const Color& _Color) const { return {Position(_Local), Uv(_Local), _Color}; }
    void Quad(UiDrawList& _List, const Texture* _Texture, const Vector2& _Min, const Vector2& _Max, const Color& _Color) const
    {
        // Runs around the edge from the minimum corner; BuildSliced lists its corners in the same
        // order.
        const std::array<Vector2, 4> corners{_Min, Vector2(_Min.x, _Max.y), _Max, Vector2(_Max.x, _Min.y)};
        std::array<Vector2, 4> positions;
        std::array<Vector2, 4> uvs;
        for (size_t i = 0; i < 4; ++i) {
            positions[i] = Position(corners[i]);
            uvs[i] = Uv(corners[i]);
        }
        _List.AddQuad(_Texture, positions, uvs, _Color);
    }
};

} // namespace

void Image::BuildGeometry(UiDrawContext& _Context) const
{
    const RectTransform* transform = GetRectTransform();
    if (!transform) return;
    Color color = GetDrawColor();
    color.a *= _Context.alpha;
    if (color.a <= 0.0f) return;
    const Rect rect = GetDrawRect();
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    // A sliced image whose sprite has no border falls through to the plain quad. The rectangle is
    // passed twice because nothing is clipped here.
    if (m_Type == ImageType::SLICED && m_Sprite && m_Sprite->HasBorder()) {
        BuildSliced(_Context, rect, color, rect);
    } else if (m_Type == ImageType::FILLED) {
        BuildFilled(_Context, rect, color);
    } else {
        const RectMapper mapper{transform->LocalToWorldMatrix(), rect};
        mapper.Quad(_Context.list, m_Sprite ? m_Sprite->GetTexture().get() : nullptr, rect.Min(), rect.Max(), color);
    }
}

// Requires a sprite, which both callers check. _Rect sets where the slices lie and _Clip how much
// of them shows, so a partial fill does not squeeze the corners.
void Image::BuildSliced(UiDrawContext& _Context, const Rect& _Rect, const Color& _Color, const Rect& _Clip) const
{
    const Texture& texture = *m_Sprite->GetTexture();
    const Vector4 borderPixels = m_Sprite->GetBorder(); // left, bottom, right, top
    // Borders are measured in texture pixels, so a 20-pixel border at 2 pixels per unit covers 10
    // canvas units.
    Vector4 border = borderPixels / m_Sprite->GetPixelsPerUnit();
    // A rectangle smaller than its borders shrinks them in proportion.
    if (border.x + border.z > _Rect.width) border *= Vector4(_Rect.width / (border.x + border.z), 1.0f, _Rect.width / (border.x + border.z), 1.0f);
    // Bottom 30 and top 10 in a height of 20 are scaled by 20 / 40 to 15 and 5, which leaves the
    // middle row empty.
    if (border.y + border.w > _Rect.height) border *= Vector4(1.0f, _Rect.height / (border.y + border.w), 1.0f, _Rect.height / (border.y + border.w));

    const float xs[4] = {_Rect.x, _Rect.x + border.x, _Rect.x + _Rect.width - border.z, _Rect.x + _Rect.width};
    const float ys[4] = {_Rect.y, _Rect.y + border.y, _Rect.y + _Rect.height - border.w, _Rect.y + _Rect.height};
    const float width = static_cast<float>(texture.GetWidth());
    const float height = static_cast<float>(texture.GetHeight());
    // Taken from the unshrunk pixel borders, so a corner made smaller still shows its whole part
    // of the picture.
    const float us[4] = {0.0f, borderPixels.x / width, 1.0f - borderPixels.z / width, 1.0f};
    const float vs[4] = {0.0f, borderPixels.y / height, 1.0f - borderPixels.w / height, 1.0f};

    const Matrix4x4& toScreen = GetRectTransform()->LocalToWorldMatrix();
    auto screen = [&](float _X, float _Y) { return Vector2(toScreen * Vector4(_X, _Y, 0.0f, 1.0f)); };
    // Each slice, cut to the clip rectangle (a fill), with its picture coordinates cut alike.
    auto cut = [](float _From, float _To, float _UvFrom, float _UvTo, float _Min, float _Max, float& _A, float& _B, float& _UvA, float& _UvB) {
        _A = std::max(_From, _Min);
        _B = std::min(_To, _Max);
        if (_B <= _A) return false;
        // Interpolates by the share of the slice that is left: a slice from 10 to 30 with u from
        // 0.2 to 0.8, clipped at 20, ends at u = 0.5.
        _UvA = _UvFrom + (_UvTo - _UvFrom) * (_A - _From) / (_To - _From);
        _UvB = _UvFrom + (_UvTo - _UvFrom) * (_B - _From) / (_To - _From);
        return true;
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Skips slices without area, which also keeps the divisions in cut from having a zero
            // divisor.
            if (xs[column + 1] - xs[column] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f) continue;
            float x0, x1, u0, u1, y0, y1, v0, v1;
            if (!cut(xs[column], xs[column + 1], us[column], us[column + 1], _Clip.x, _Clip.x + _Clip.width, x0, x1, u0, u1)) continue;
            if (!cut(ys[row], ys[row + 1], vs[row], vs[row + 1], _Clip.y, _Clip.y + _Clip.height, y0, y1, v0, v1)) continue;
            const std::array<Vector2, 4> positions{screen(x0, y0), screen(x0, y1), screen(x1, y1), screen(x1, y0)};
            const std::array<Vector2, 4> uvs{Vector2(u0, v0), Vector2(u0, v1), Vector2(u1, v1), Vector2(u1, v0)};
            _Context.list.AddQuad(&texture, positions, uvs, _Color);
        }
    }
}

void Image::BuildFilled(UiDrawContext& _Context, const Rect& _Rect, const Color& _Color) const
{
    const float amount = std::clamp(m_FillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const Texture* texture = m_Sprite ? m_Sprite->GetTexture().get() : nullptr;
    const RectMapper mapper{GetRectTransform()->LocalToWorldMatrix(), _Rect};
    Vector2 min = _Rect.Min();
    Vector2 max = _Rect.Max();
    if (m_FillMethod == FillMethod::HORIZONTAL || m_FillMethod == FillMethod::VERTICAL) {
        const int axis = m_FillMethod == FillMethod::HORIZONTAL ? 0 : 1;
        // Origin 1 holds the right or top edge still, other values the left or bottom one. From 0
        // to 100 with amount 0.25, origin 1 leaves 75 to 100.
        if (m_FillOrigin == 1) min[axis] = max[axis] - _Rect.Size()[axis] * amount;
        else max[axis] = min[axis] + _Rect.Size()[axis] * amount;
        // A bordered picture (a rounded bar) keeps its corners and is cut at the fill's edge.
        if (m_Sprite && m_Sprite->HasBorder()) BuildSliced(_Context, _Rect, _Color, Rect::FromMinMax(min, max));
        else mapper.Quad(_Context.list, texture, min, max, _Color);
        return;
    }
    // At a full turn the start and end of the sweep coincide, so a single quad does the work of
    // the fan.
    if (amount >= 1.0f) {
        mapper.Quad(_Context.list, texture, min, max, _Color);
        return;
    }
    // A fan from the centre: the start of the sweep, the corners it passes, its end.
    const Vector2 centre = _Rect.Center();
    const Vector2 half = _Rect.Size() * 0.5f;
    // Degrees counter-clockwise from the right, with y up: origin 0 starts at the bottom, 1 at the
    // right, 2 at the top and 3 at the left.
    const float origins[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = origins[std::clamp(m_FillOrigin, 0, 3)];
    const float sweep = 360.0f * amount;
    const float direction = m_FillClockwise ? -1.0f : 1.0f;
    // Follows a ray from the centre to the nearer of the vertical and horizontal edges. With half
    // sizes 50 and 25 at 45 degrees the distances are about 70.7 and 35.4, so it stops 25 right
    // and 25 up. A ray parallel to an edge gets infinity for it, so the other distance is chosen.
    auto boundary = [&](float _Degrees) {
        const float radians = glm::radians(_Degrees);
        const Vector2 along(Mathf::Cos(radians), Mathf::Sin(radians));
        const float tx = std::abs(along.x) > 1e-6f ? half.x / std::abs(along.x) : INFINITY;
        const float ty = std::abs(along.y) > 1e-6f ? half.y / std::abs(along.y) : INFINITY;
        return centre + along * std::min(tx, ty);
    };
    std::vector<std::pair<float, Vector2>> corners;
    for (const Vector2 sign : {Vector2(1, 1), Vector2(-1, 1), Vector2(-1, -1), Vector2(1, -1)}) {
        const float degrees = glm::degrees(Mathf::Atan2(sign.y * half.y, sign.x * half.x));
        // The angle from the start in the fill's direction, with 720 added because fmod keeps the
        // sign of its input. On a square filled clockwise from the top, the upper right corner is
        // at (45 - 90) * -1 = 45 and the upper left at 315, so a quarter fill takes only the
        // first.
        const float along = std::fmod((degrees - start) * direction + 720.0f, 360.0f);
        // Strict limits leave out a corner lying exactly on the start or end, since boundary
        // supplies that point already.
        if (along > 0.0f && along < sweep) corners.push_back({along, centre + sign * half});
    }
    // The corners were gathered from the upper right, not from the start of the sweep; the fan
    // needs them in the order the sweep meets them, or its triangles would overlap.
    std::sort(corners.begin(), corners.end(), [](const auto& _A, const auto& _B) { return _A.first < _B.first; });
    std::vector<UiVertex> fan;
    fan.push_back(mapper.Vertex(centre, _Color));
    fan.push_back(mapper.Vertex(boundary(start), _Color));
    for (const auto& corner : corners) fan.push_back(mapper.Vertex(corner.second, _Color));
    fan.push_back(mapper.Vertex(boundary(start + direction * sweep), _Color));
    _Context.list.AddFan(texture, fan);
}

} // namespace Engine
