#pragma once
// Sprite: a picture as interface images use it: a texture, the nine-slice border (pixels kept
// unstretched at each edge: left, bottom, right, top) and how many texture pixels make one
// canvas unit. Loaded as "@Pictures/Button" (a picture file, see PictureRasterizer.h) or
// "@Textures/Icon.png" (a plain PNG without a border).

#include "platform/math/MathTypes.h"

#include <memory>
#include <string>

namespace Engine {

class Texture;

class Sprite {
public:
    Sprite(std::shared_ptr<const Texture> _Texture, const Vector4& _Border = Vector4(0.0f), float _PixelsPerUnit = 1.0f);

    const std::shared_ptr<const Texture>& GetTexture() const { return m_Texture; }
    // Left, bottom, right, top, in texture pixels.
    const Vector4& GetBorder() const { return m_Border; }
    bool HasBorder() const { return m_Border != Vector4(0.0f); }
    float GetPixelsPerUnit() const { return m_PixelsPerUnit; }
    // The picture's natural size in canvas units.
    Vector2 GetSize() const;

private:
    std::shared_ptr<const Texture> m_Texture;
    Vector4 m_Border;
    float m_PixelsPerUnit;
};

} // namespace Engine
