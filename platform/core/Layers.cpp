/*
 * Keeps the table of 32 layer names and answers lookups in both directions. The LayerMask
 * functions use the table of the current world, so they need a running one, and turn names into
 * bit masks.
 */
#include "platform/core/Layers.h"
#include "platform/core/World.h"

namespace Engine {

LayerTable::LayerTable()
{
    m_Names[0] = "Default";
    m_Names[1] = "TransparentFX";
    m_Names[2] = "Ignore Raycast";
    m_Names[4] = "Water";
    m_Names[5] = "UI";
}

void LayerTable::SetName(int _Layer, const std::string& _Name)
{
    if (_Layer < 0 || _Layer > 31) throw EngineError("layer index " + std::to_string(_Layer) + " is outside 0..31");
    m_Names[static_cast<size_t>(_Layer)] = _Name;
}

int LayerTable::NameToLayer(const std::string& _Name) const
{
    for (size_t i = 0; i < m_Names.size(); ++i) {
        // Unnamed slots are skipped, so an empty name gives -1 and not slot 3. With duplicate
        // names the lowest index wins.
        if (!m_Names[i].empty() && m_Names[i] == _Name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& LayerTable::LayerToName(int _Layer) const
{
    // Static, because the caller receives a reference that must outlive this call.
    static const std::string none;
    if (_Layer < 0 || _Layer > 31) return none;
    return m_Names[static_cast<size_t>(_Layer)];
}

namespace LayerMask {
int NameToLayer(const std::string& _Name) { return World::Current().GetLayers().NameToLayer(_Name); }
const std::string& LayerToName(int _Layer) { return World::Current().GetLayers().LayerToName(_Layer); }
uint32_t GetMask(std::initializer_list<std::string> _Names)
{
    uint32_t mask = 0;
    // With the built-in names, {"Water", "UI"} gives 1 << 4 | 1 << 5 = 48.
    for (const std::string& name : _Names) mask |= FromLayer(NameToLayer(name));
    return mask;
}
} // namespace LayerMask

} // namespace Engine
