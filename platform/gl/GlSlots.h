#pragma once
// Slot tables behind the GPU handles that render data stores (the GpuCopy of a Mesh, a Texture and so on).
// A handle packs the generation of the backend that made it with a slot index, so a handle left
// over from an earlier backend (an earlier test, a lost context) reads as "not uploaded" instead
// of naming somebody else's GPU object.

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace Engine {

// A new generation for every backend instance.
uint32_t NextGlGeneration();

template <class T>
class GlSlots {
public:
    explicit GlSlots(uint32_t _Generation) : m_Generation(_Generation & c_GenerationMask) {}

    // The slot behind a handle of this generation, or nullptr. Stays valid until the slot is removed.
    T* Find(uint32_t _Handle)
    {
        if (_Handle == 0 || (_Handle >> c_SlotBits) != m_Generation) return nullptr;
        const uint32_t index = (_Handle & c_SlotMask) - 1;
        if (index >= m_Slots.size() || !m_Slots[index]) return nullptr;
        return &*m_Slots[index];
    }
    uint32_t Add(T _Value)
    {
        uint32_t index;
        if (!m_Free.empty()) {
            index = m_Free.back();
            m_Free.pop_back();
            m_Slots[index] = std::move(_Value);
        } else {
            index = static_cast<uint32_t>(m_Slots.size());
            m_Slots.emplace_back(std::move(_Value));
        }
        return (m_Generation << c_SlotBits) | (index + 1);
    }
    // Takes the slot's value out (for freeing its GL objects); nullopt for a foreign handle.
    std::optional<T> Remove(uint32_t _Handle)
    {
        T* found = Find(_Handle);
        if (!found) return std::nullopt;
        std::optional<T> value = std::move(*found);
        const uint32_t index = (_Handle & c_SlotMask) - 1;
        m_Slots[index].reset();
        m_Free.push_back(index);
        return value;
    }
    template <class F>
    void ForEach(F&& _Function)
    {
        for (auto& slot : m_Slots) {
            if (slot) _Function(*slot);
        }
    }
    size_t Count() const { return m_Slots.size() - m_Free.size(); }

private:
    static constexpr uint32_t c_SlotBits = 20;
    static constexpr uint32_t c_SlotMask = (1u << c_SlotBits) - 1u;
    static constexpr uint32_t c_GenerationMask = (1u << (32 - c_SlotBits)) - 1u;
    uint32_t m_Generation;
    // A deque, so that adding slots never moves the existing ones: pointers from Find stay good
    // until their slot is removed.
    std::deque<std::optional<T>> m_Slots;
    std::vector<uint32_t> m_Free;
};

} // namespace Engine
