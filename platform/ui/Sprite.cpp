/*
 * Backs a sprite with either a finished texture or a painter that runs on the first GetTexture
 * call. Size, border and scale are set at construction, so they can be read before anything is
 * painted.
 */
#include "platform/ui/Sprite.h"
#include "platform/core/Errors.h"
#include "platform/render/Texture.h"

namespace Engine {

Sprite::Sprite(std::shared_ptr<const Texture> _Texture, const Vector4& _Border, float _PixelsPerUnit)
    : m_Texture(std::move(_Texture)), m_Border(_Border), m_PixelsPerUnit(_PixelsPerUnit > 0.0f ? _PixelsPerUnit : 1.0f)
{
    if (!m_Texture) throw EngineError("a sprite needs a texture");
    m_Size = Vector2Int(m_Texture->GetWidth(), m_Texture->GetHeight());
}

Sprite::Sprite(Vector2Int _Size, Painter _Paint, const Vector4& _Border, float _PixelsPerUnit)
    : m_Paint(std::move(_Paint)), m_Size(_Size), m_Border(_Border), m_PixelsPerUnit(_PixelsPerUnit > 0.0f ? _PixelsPerUnit : 1.0f)
{
    if (!m_Paint) throw EngineError("a sprite needs a texture or a painter");
}

const std::shared_ptr<const Texture>& Sprite::GetTexture() const
{
    if (!m_Texture) {
        m_Texture = m_Paint();
        // Lets go of whatever the painter captured.
        m_Paint = nullptr;
        if (!m_Texture) throw EngineError("a sprite's painter gave no texture");
    }
    return m_Texture;
}

// Reads the stored size, so it never triggers painting: 200 pixels at 2 per unit give 100 units.
Vector2 Sprite::GetSize() const { return Vector2(m_Size) / m_PixelsPerUnit; }

} // namespace Engine
