/*
 * Requires a texture and replaces a pixels-per-unit value that is not above zero with 1, so
 * GetSize can read the one and divide by the other.
 */
#include "platform/ui/Sprite.h"
#include "platform/core/Errors.h"
#include "platform/render/Texture.h"

namespace Engine {

Sprite::Sprite(std::shared_ptr<const Texture> _Texture, const Vector4& _Border, float _PixelsPerUnit)
    : m_Texture(std::move(_Texture)), m_Border(_Border), m_PixelsPerUnit(_PixelsPerUnit > 0.0f ? _PixelsPerUnit : 1.0f)
{
    if (!m_Texture) throw EngineError("a sprite needs a texture");
}

Vector2 Sprite::GetSize() const
{
    return Vector2(static_cast<float>(m_Texture->GetWidth()), static_cast<float>(m_Texture->GetHeight())) / m_PixelsPerUnit;
}

} // namespace Engine
