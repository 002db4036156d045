/*
 * Holds RGBA8 pictures in memory, made from raw bytes, a single colour or a PNG file, and writes
 * them back as PNG. All ways of making one from pixels end in the checking constructor, so width,
 * height and byte count agree from the start. Changes are signalled by the version number.
 */
#include "platform/render/Texture.h"
#include "platform/core/Errors.h"
#include "platform/render/GpuResources.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace Engine {

Texture::Texture(int _Width, int _Height, std::vector<uint8_t> _Pixels) : m_Width(_Width), m_Height(_Height), m_Pixels(std::move(_Pixels))
{
    // A 2x3 texture needs 2 * 3 * 4 = 24 bytes. The sizes are tested for being positive first, as
    // a negative one would turn huge in the cast to size_t.
    if (m_Width <= 0 || m_Height <= 0 || m_Pixels.size() != static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4u) {
        throw EngineError("a texture of " + std::to_string(m_Width) + "x" + std::to_string(m_Height) + " needs " +
                          std::to_string(static_cast<size_t>(std::max(0, m_Width)) * static_cast<size_t>(std::max(0, m_Height)) * 4u) + " bytes");
    }
}

// The GPU handle and version are left out on purpose: the copy starts at version 1, and sharing
// the handle would have both destructors release it.
Texture::Texture(const Texture& _Other)
    : m_Width(_Other.m_Width), m_Height(_Other.m_Height), m_Pixels(_Other.m_Pixels), m_Filter(_Other.m_Filter), m_Wrap(_Other.m_Wrap),
      m_Name(_Other.m_Name)
{
}

Texture::~Texture() { GpuResources::Release(GpuResources::Kind::TEXTURE, m_GpuCopy.handle); }

std::shared_ptr<Texture> Texture::Solid(const Color& _Color, int _Width, int _Height)
{
    // Clamps before scaling, then rounds to nearest: 0.5 gives 127.5 and so 128, while 1.7 gives
    // 255.
    auto channel = [](float _Value) { return static_cast<uint8_t>(std::lround(std::clamp(_Value, 0.0f, 1.0f) * 255.0f)); };
    std::vector<uint8_t> pixels(static_cast<size_t>(_Width) * static_cast<size_t>(_Height) * 4u);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = channel(_Color.r);
        pixels[i + 1] = channel(_Color.g);
        pixels[i + 2] = channel(_Color.b);
        pixels[i + 3] = channel(_Color.a);
    }
    return std::make_shared<Texture>(_Width, _Height, std::move(pixels));
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& _FullPath, const std::string& _AssetPath)
{
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file has, which is why the size below
    // uses 4 and not the channel count.
    stbi_uc* data = stbi_load(_FullPath.c_str(), &width, &height, &channels, 4);
    if (!data) throw AssetError(_AssetPath, "", std::string("cannot read the picture: ") + stbi_failure_reason());
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    stbi_image_free(data);
    auto texture = std::make_shared<Texture>(width, height, std::move(pixels));
    texture->SetName(_AssetPath);
    return texture;
}

void Texture::SavePng(const std::filesystem::path& _File) const
{
    if (!stbi_write_png(_File.string().c_str(), m_Width, m_Height, 4, m_Pixels.data(), m_Width * 4)) {
        throw EngineError("cannot write the picture " + _File.string());
    }
}

std::vector<uint8_t>& Texture::EditPixels()
{
    // The version rises when the reference is handed out, not when pixels are written. Call this
    // again for later edits instead of keeping the reference.
    ++m_Version;
    return m_Pixels;
}

} // namespace Engine
