/*
 * Draws a target outline into an RGBA picture held in memory. The outline's bounds, widened by the
 * margin, fix a grid of square texels; a pass over the rows then fills red and alpha, and a pass
 * over the edges adds green. Both passes sample at the same texel centres, so fill and line agree.
 * The texture is returned with the scale and offset that turn plate coordinates into texture
 * coordinates.
 */
#include "game/forging/ForgeOverlayMask.h"
#include "platform/math/Mathf.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Clamping t keeps the nearest point on the segment: from (5, 4) to the segment (0, 0)-(2, 0), t
// is 2.5, cut to 1, so the distance is taken to (2, 0) and is 5. A segment of zero length measures
// to _A instead of dividing by zero.
float DistanceToSegment(Vector2 _P, Vector2 _A, Vector2 _B)
{
    const Vector2 ab = _B - _A;
    const float length2 = Dot(ab, ab);
    const float t = length2 > 0.0f ? Mathf::Clamp01(Dot(_P - _A, ab) / length2) : 0.0f;
    return Distance(_P, _A + ab * t);
}

} // namespace

ForgeOverlayMask ForgeOverlayMask::Build(const std::vector<Vector2>& _Target, float _TexelSize, float _LineWidth, float _Margin)
{
    ForgeOverlayMask mask;
    // This must come before front(), which needs a point. The negated comparison also turns away
    // NaN.
    if (_Target.size() < 3 || !(_TexelSize > 0.0f)) {
        mask.texture = Texture::Solid(ColorClear);
        return mask;
    }
    Vector2 low = _Target.front();
    Vector2 high = _Target.front();
    for (const Vector2& p : _Target) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    low -= Vector2(_Margin);
    high += Vector2(_Margin);
    // Rounding up keeps the whole bounds on the grid: 1.05 wide at 0.1 a texel gives 11 texels.
    // The size is then taken from the texel count, 1.1 here, so that texels stay square.
    const int width = std::max(2, static_cast<int>(std::ceil((high.x - low.x) / _TexelSize)));
    const int height = std::max(2, static_cast<int>(std::ceil((high.y - low.y) / _TexelSize)));
    const Vector2 size(static_cast<float>(width) * _TexelSize, static_cast<float>(height) * _TexelSize);
    // With low at -2 and a size of 4, the scale is 0.25 and the offset 0.5, so x = -2 maps to 0
    // and x = 2 to 1.
    mask.scale = Vector2(1.0f / size.x, 1.0f / size.y);
    mask.offset = Vector2(-low.x / size.x, -low.y / size.y);

    // Rows run from the top of the picture down; texture row 0 is the largest z.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    auto texel = [&](int _X, int _Row) -> uint8_t* { return &pixels[(static_cast<size_t>(_Row) * static_cast<size_t>(width) + static_cast<size_t>(_X)) * 4]; };
    // _Y counts upwards from low while texel() counts rows downwards, hence the height - 1 - y in
    // both passes.
    auto centre = [&](int _X, int _Y) { return low + Vector2((static_cast<float>(_X) + 0.5f) * _TexelSize, (static_cast<float>(_Y) + 0.5f) * _TexelSize); };

    // Outside the target: an even-odd scan of every row.
    std::vector<float> crossings;
    const size_t count = _Target.size();
    for (int y = 0; y < height; ++y) {
        const float z = centre(0, y).y;
        crossings.clear();
        for (size_t i = 0; i < count; ++i) {
            const Vector2 a = _Target[i];
            const Vector2 b = _Target[(i + 1) % count];
            // Testing strictly above on both ends counts a corner that the outline passes through
            // once, and skips level edges, whose b.y - a.y would be a zero divisor.
            if ((a.y > z) != (b.y > z)) crossings.push_back(a.x + (z - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        size_t next = 0;
        bool inside = false;
        for (int x = 0; x < width; ++x) {
            const float px = centre(x, y).x;
            // px grows along the row and the crossings are sorted, so one cursor is enough. With
            // crossings at 1 and 3, a texel at 2 has passed one and is inside; one at 3.5 has
            // passed both and is outside.
            while (next < crossings.size() && crossings[next] < px) {
                inside = !inside;
                ++next;
            }
            uint8_t* p = texel(x, height - 1 - y);
            p[0] = inside ? 0 : 255;
            p[3] = 255;
        }
    }

    // The line: each edge paints the texels near it, soft over one texel at its sides.
    const float half = _LineWidth * 0.5f;
    const int reach = static_cast<int>(std::ceil((half + _TexelSize) / _TexelSize));
    for (size_t i = 0; i < count; ++i) {
        const Vector2 a = _Target[i];
        const Vector2 b = _Target[(i + 1) % count];
        const int x0 = std::max(0, static_cast<int>(std::floor((std::min(a.x, b.x) - low.x) / _TexelSize)) - reach);
        const int x1 = std::min(width - 1, static_cast<int>(std::floor((std::max(a.x, b.x) - low.x) / _TexelSize)) + reach);
        const int y0 = std::max(0, static_cast<int>(std::floor((std::min(a.y, b.y) - low.y) / _TexelSize)) - reach);
        const int y1 = std::min(height - 1, static_cast<int>(std::floor((std::max(a.y, b.y) - low.y) / _TexelSize)) + reach);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float d = DistanceToSegment(centre(x, y), a, b);
                // Full cover up to half the line width, then down to nothing one texel further:
                // with half 0.05 and texels of 0.02, a distance of 0.06 gives 0.5.
                const float cover = Mathf::Clamp01(1.0f - (d - half) / _TexelSize);
                uint8_t* p = texel(x, height - 1 - y);
                // Neighbouring edges overlap at their corner; keeping the larger value stops the
                // later edge from thinning the earlier one.
                p[1] = std::max(p[1], static_cast<uint8_t>(std::lround(cover * 255.0f)));
            }
        }
    }
    mask.texture = std::make_shared<Texture>(width, height, std::move(pixels));
    mask.texture->SetName("ForgeOverlayMask");
    return mask;
}

} // namespace Game
