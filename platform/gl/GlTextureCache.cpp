/*
 * Keeps a GL texture for each picture that is drawn and uploads it again when the picture's
 * version has moved on. Get does the work and Bind puts the result on a texture unit. The slot
 * handle and the last uploaded version sit in the picture's GpuCopy, so an unchanged picture costs
 * one lookup. The counter that numbers backends for all slot tables is here too.
 */
#include "platform/gl/GlTextureCache.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/GlSlots.h"
#include "platform/render/Texture.h"

#include <algorithm>

namespace Engine {

// Starts at 1. With generation 1 the first slot's handle is (1 << 20) | 1 = 1048577.
uint32_t NextGlGeneration()
{
    static uint32_t s_Generation = 0;
    return ++s_Generation;
}

GlTextureCache::GlTextureCache(uint32_t _Generation) : m_Slots(_Generation) {}

GlTextureCache::~GlTextureCache()
{
    m_Slots.ForEach([](Entry& _Entry) { glDeleteTextures(1, &_Entry.name); });
}

// An upload leaves the texture bound on the active unit, but an up-to-date one is returned without
// binding, so callers must bind the name themselves.
uint32_t GlTextureCache::Get(const Texture& _Texture)
{
    GpuCopy& copy = GpuCopy::Of(_Texture);
    Entry* entry = m_Slots.Find(copy.handle);
    if (entry && copy.version == _Texture.GetVersion()) return entry->name;
    if (!entry) {
        GLuint name = 0;
        glGenTextures(1, &name);
        // Size 0 by 0 marks storage not yet allocated, which sends the first upload of a real
        // picture to glTexImage2D.
        copy.handle = m_Slots.Add({name, 0, 0});
        entry = m_Slots.Find(copy.handle);
    }
    glBindTexture(GL_TEXTURE_2D, entry->name);
    // Rows are packed without padding. Had earlier code left an alignment of 8, a row one pixel
    // wide would be read as 8 bytes instead of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Pictures store rows top-down; GL's first row is the bottom one. Uploading the rows in
    // reverse keeps the usual convention: texture coordinate (0, 0) is the picture's bottom-left.
    const int width = _Texture.GetWidth(), height = _Texture.GetHeight();
    const size_t rowBytes = static_cast<size_t>(width) * 4u;
    const std::vector<uint8_t>& pixels = _Texture.GetPixels();
    m_Scratch.resize(pixels.size());
    for (int row = 0; row < height; ++row) {
        // In a picture 4 rows high, row 0 lands in row 3 and row 3 in row 0.
        std::copy_n(pixels.data() + static_cast<size_t>(row) * rowBytes, rowBytes, m_Scratch.data() + static_cast<size_t>(height - 1 - row) * rowBytes);
    }
    // Same size: the pixels are replaced inside the existing storage.
    if (entry->width == width && entry->height == height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, m_Scratch.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, m_Scratch.data());
        entry->width = width;
        entry->height = height;
    }
    const bool bilinear = _Texture.GetFilter() == FilterMode::BILINEAR;
    // Must follow the upload, since the smaller levels are computed from level 0. Nearest
    // filtering reads level 0 only and skips this.
    if (bilinear) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, bilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, bilinear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = _Texture.GetWrap() == WrapMode::REPEAT ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Filter and wrap are applied on this path alone, so a change to them shows only once the
    // version changes too.
    copy.version = _Texture.GetVersion();
    return entry->name;
}

void GlTextureCache::Bind(const Texture& _Texture, int _Unit)
{
    // The unit is chosen first because Get may bind while uploading, which would otherwise disturb
    // another unit. It stays active afterwards.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(_Unit));
    glBindTexture(GL_TEXTURE_2D, Get(_Texture));
}

void GlTextureCache::Release(uint32_t _Handle)
{
    if (auto entry = m_Slots.Remove(_Handle)) glDeleteTextures(1, &entry->name);
}

size_t GlTextureCache::GetCount() const { return m_Slots.Count(); }

} // namespace Engine
