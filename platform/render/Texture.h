#pragma once
// A picture: RGBA8 pixels on the CPU, uploaded by the GL backend on first use and again after
// every change. Loaded from PNG files ("@Textures/Icon.png") or drawn from data.

#include "platform/math/MathTypes.h"
#include "platform/render/GpuResources.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class FilterMode { POINT, BILINEAR };
enum class WrapMode { CLAMP, REPEAT };

class Texture {
public:
    Texture(int _Width, int _Height, std::vector<uint8_t> _Pixels);
    // A copy has the same pixels and settings and no GPU copy of its own yet.
    Texture(const Texture& _Other);
    Texture& operator=(const Texture&) = delete;
    ~Texture();
    // A texture of one colour.
    static std::shared_ptr<Texture> Solid(const Color& _Color, int _Width = 4, int _Height = 4);
    // Decodes a PNG file; throws AssetError naming the file when it cannot.
    static std::shared_ptr<Texture> LoadPng(const std::string& _FullPath, const std::string& _AssetPath);
    // Writes the pixels as a PNG file; throws EngineError naming the file when it cannot.
    void SavePng(const std::filesystem::path& _File) const;

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    // Rows from the top of the picture down, 4 bytes a pixel.
    const std::vector<uint8_t>& GetPixels() const { return m_Pixels; }
    // Write access; bumps the version so the GL backend uploads again.
    std::vector<uint8_t>& EditPixels();
    uint64_t GetVersion() const { return m_Version; }

    FilterMode GetFilter() const { return m_Filter; }
    void SetFilter(FilterMode _Filter) { m_Filter = _Filter; ++m_Version; }
    WrapMode GetWrap() const { return m_Wrap; }
    void SetWrap(WrapMode _Wrap) { m_Wrap = _Wrap; ++m_Version; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& _Name) { m_Name = _Name; }

private:
    friend struct GpuCopy;
    mutable GpuCopy m_GpuCopy; // the backend's
    int m_Width;
    int m_Height;
    std::vector<uint8_t> m_Pixels;
    uint64_t m_Version = 1;
    FilterMode m_Filter = FilterMode::BILINEAR;
    WrapMode m_Wrap = WrapMode::CLAMP;
    std::string m_Name;
};

} // namespace Engine
