#pragma once
// Named layers 0..31 and layer masks (bit 1 << index per layer). The engine's built-in names
// come first; the project names the rest in its settings file.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace Engine {

class LayerTable {
public:
    LayerTable();
    void SetName(int _Layer, const std::string& _Name);
    // -1 for an unknown name.
    int NameToLayer(const std::string& _Name) const;
    // Empty for an unnamed layer.
    const std::string& LayerToName(int _Layer) const;

private:
    std::array<std::string, 32> m_Names;
};

// A designer-set layer mask. In files: a list of layer names (["Obstacle", "Tool"]) or the
// mask as a whole number.
struct LayerMaskValue {
    uint32_t value = 0;
    constexpr operator uint32_t() const { return value; }
};

namespace LayerMask {
constexpr uint32_t c_Everything = 0xFFFFFFFFu;
constexpr uint32_t c_Nothing = 0u;
int NameToLayer(const std::string& _Name);
const std::string& LayerToName(int _Layer);
// Unknown names add nothing to the mask.
uint32_t GetMask(std::initializer_list<std::string> _Names);
inline uint32_t FromLayer(int _Layer) { return _Layer >= 0 && _Layer < 32 ? (1u << _Layer) : 0u; }
inline bool Contains(uint32_t _Mask, int _Layer) { return (_Mask & FromLayer(_Layer)) != 0; }
} // namespace LayerMask

} // namespace Engine
