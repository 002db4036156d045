#pragma once
// Sprite: a picture as interface images use it: a texture, the nine-slice border (pixels kept
// unstretched at each edge: left, bottom, right, top) and how many texture pixels make one
// canvas unit. Loaded as "@Pictures/Button" (a picture file, see PictureRasterizer.h) or
// "@Textures/Icon.png" (a plain PNG without a border).

#include "platform/math/MathTypes.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Texture;

class Sprite {
public:
    Sprite(std::shared_ptr<const Texture> _Texture, const Vector4& _Border = Vector4(0.0f), float _PixelsPerUnit = 1.0f);
    // A picture of _Size pixels painted by _Paint when it is first drawn (a headless run never
    // pays for it).
    using Painter = std::function<std::shared_ptr<const Texture>()>;
    Sprite(Vector2Int _Size, Painter _Paint, const Vector4& _Border, float _PixelsPerUnit);

    // The picture, painted now if it was not yet.
    const std::shared_ptr<const Texture>& GetTexture() const;
    bool IsPainted() const { return m_Texture != nullptr; }
    // Left, bottom, right, top, in texture pixels.
    const Vector4& GetBorder() const { return m_Border; }
    bool HasBorder() const { return m_Border != Vector4(0.0f); }
    float GetPixelsPerUnit() const { return m_PixelsPerUnit; }
    // The picture's natural size in canvas units.
    Vector2 GetSize() const;

private:
    mutable std::shared_ptr<const Texture> m_Texture;
    mutable Painter m_Paint;
    Vector2Int m_Size;
    Vector4 m_Border;
    float m_PixelsPerUnit;
};

} // namespace Engine
