#pragma once
// A render target: a colour texture the GPU draws into, with an optional depth buffer. Cameras,
// command lists and image effects draw into them; materials and global shader properties read
// them like pictures. Own targets live as long as their owner keeps them; temporaries come from
// a shared pool by size and kind and go back to it when released (unreleased ones are taken back
// when the camera that made them has finished, see CommandBuffer).

#include "platform/render/GpuResources.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

enum class RenderTextureFormat {
    RGBA8,
    // Half floats where the device can draw into them (RGBA8 elsewhere).
    RGBA_HALF
};

class RenderTexture {
public:
    // _DepthBits 0 (none), 16 or 24.
    RenderTexture(int _Width, int _Height, int _DepthBits = 0, RenderTextureFormat _Format = RenderTextureFormat::RGBA8,
                  FilterMode _Filter = FilterMode::BILINEAR);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetDepthBits() const { return m_DepthBits; }
    RenderTextureFormat GetFormat() const { return m_Format; }
    FilterMode GetFilter() const { return m_Filter; }
    void SetFilter(FilterMode _Filter) { m_Filter = _Filter; }
    WrapMode GetWrap() const { return m_Wrap; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& _Name) { m_Name = _Name; }

    // A target from the pool (a fresh one when none of that kind is free); give it back with
    // ReleaseTemporary. Sizes below 1 become 1.
    static std::shared_ptr<RenderTexture> GetTemporary(int _Width, int _Height, int _DepthBits = 0,
                                                       RenderTextureFormat _Format = RenderTextureFormat::RGBA8,
                                                       FilterMode _Filter = FilterMode::BILINEAR);
    // Unknown or already released targets are ignored.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& _Target);
    // Pool upkeep, once a frame by the backend: targets unused for a while are dropped.
    static void CollectTemporaries();
    static size_t GetTemporaryCount();

private:
    friend struct GpuCopy;
    mutable GpuCopy m_GpuCopy; // the backend's
    int m_Width;
    int m_Height;
    int m_DepthBits;
    RenderTextureFormat m_Format;
    FilterMode m_Filter;
    WrapMode m_Wrap = WrapMode::CLAMP;
    std::string m_Name;
    bool m_Temporary = false;
};

// What a texture property holds: a picture or a render target (or nothing).
struct MaterialTexture {
    std::shared_ptr<const Texture> picture;
    std::shared_ptr<RenderTexture> target;

    MaterialTexture() = default;
    MaterialTexture(std::shared_ptr<const Texture> _Picture) : picture(std::move(_Picture)) {}
    MaterialTexture(std::shared_ptr<RenderTexture> _Target) : target(std::move(_Target)) {}
    explicit operator bool() const { return picture || target; }
    int GetWidth() const { return picture ? picture->GetWidth() : target ? target->GetWidth() : 0; }
    int GetHeight() const { return picture ? picture->GetHeight() : target ? target->GetHeight() : 0; }
};

} // namespace Engine
