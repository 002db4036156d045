#pragma once
// GL textures for Texture pictures: uploaded on first use and again whenever the picture's
// version changes (pixels, filter or wrap edited); texture coordinate (0, 0) is the picture's
// bottom-left corner. The picture keeps the handle
// (the texture's GpuCopy); the GL texture is freed when the picture is destroyed or the cache goes.

#include "platform/gl/GlSlots.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Texture;

class GlTextureCache {
public:
    explicit GlTextureCache(uint32_t _Generation);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture name, uploading first when needed.
    uint32_t Get(const Texture& _Texture);
    // Binds the texture to a texture unit (glActiveTexture + glBindTexture).
    void Bind(const Texture& _Texture, int _Unit);
    // Frees the GL texture behind a handle a destroyed picture gave back.
    void Release(uint32_t _Handle);
    size_t GetCount() const;

private:
    struct Entry {
        uint32_t name;
        int width;
        int height;
    };
    GlSlots<Entry> m_Slots;
    std::vector<uint8_t> m_Scratch; // rows in GL order, reused between uploads
};

} // namespace Engine
