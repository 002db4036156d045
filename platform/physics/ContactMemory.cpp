/*
 * Keeps impulses in a flat list and finds them by key through a hash table of list indices beside
 * it. Entries are added first, then Index builds the table in one pass, and Find probes it. Add
 * does not touch the table, so an entry added after Index stays unfindable until Index runs again.
 */
#include "platform/physics/ContactMemory.h"

#include <algorithm>
#include <bit>

namespace Engine {

void ContactMemory::Clear()
{
    m_Entries.clear();
    m_Slots.clear();
}

void ContactMemory::Add(const ContactImpulses& _Impulses) { m_Entries.push_back(_Impulses); }

uint64_t ContactMemory::Hash(const ContactKey& _Key)
{
    // Pointers and the index mixed by multiply-and-shift (Fibonacci hashing).
    uint64_t h = reinterpret_cast<uintptr_t>(_Key.owner) * 0x9E3779B97F4A7C15ull;
    h ^= reinterpret_cast<uintptr_t>(_Key.other) * 0xC2B2AE3D27D4EB4Full + (h >> 29);
    h ^= static_cast<uint64_t>(_Key.sample) * 0x165667B19E3779F9ull + (h >> 31);
    return h ^ (h >> 32);
}

void ContactMemory::Index()
{
    // 20 entries give bit_ceil(40) = 64 slots. At most half are filled, so the probing loops here
    // and in Find must meet an empty slot and end.
    const size_t size = std::bit_ceil(std::max<size_t>(16, m_Entries.size() * 2));
    m_Slots.assign(size, -1);
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        size_t slot = Hash(m_Entries[i].key) & (size - 1);
        while (m_Slots[slot] >= 0) slot = (slot + 1) & (size - 1);
        m_Slots[slot] = static_cast<int>(i);
    }
}

const ContactImpulses* ContactMemory::Find(const ContactKey& _Key) const
{
    if (m_Slots.empty()) return nullptr;
    const size_t mask = m_Slots.size() - 1;
    for (size_t slot = Hash(_Key) & mask;; slot = (slot + 1) & mask) {
        const int index = m_Slots[slot];
        if (index < 0) return nullptr;
        if (m_Entries[static_cast<size_t>(index)].key == _Key) return &m_Entries[static_cast<size_t>(index)];
    }
}

void ContactMemory::Forget(const Collider& _Collider)
{
    const size_t before = m_Entries.size();
    std::erase_if(m_Entries, [&](const ContactImpulses& _Entry) { return _Entry.key.owner == &_Collider || _Entry.key.other == &_Collider; });
    // Erasing moves later entries down, so the old indices would point at wrong ones.
    if (m_Entries.size() != before) Index();
}

} // namespace Engine
