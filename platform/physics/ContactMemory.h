#pragma once
// The impulses the touches of a solve took, found again by touch, so that the next solve starts
// from them (warm starting). A touch is a sample of one collider against another collider: the
// same from sub-step to sub-step and from step to step while the pieces stay in contact.

#include "platform/math/MathTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Collider;

struct ContactKey {
    const Collider* owner; // the collider whose sample touches
    const Collider* other; // the collider it touches
    size_t sample;         // the sample's index within its body
    bool operator==(const ContactKey&) const = default;
};

struct ContactImpulses {
    ContactKey key;
    Vector3 normal;
    float normalImpulse;
    Vector3 friction;
    Vector3 rolling;
};

class ContactMemory {
public:
    void Clear();
    // Keys are unique within one memory.
    void Add(const ContactImpulses& _Impulses);
    // Makes what was added findable; Find is only valid after it.
    void Index();
    const ContactImpulses* Find(const ContactKey& _Key) const;
    // Forgets the touches of a collider (a collider made later at its address must not inherit
    // them).
    void Forget(const Collider& _Collider);
    const std::vector<ContactImpulses>& GetAll() const { return m_Entries; }
    bool IsEmpty() const { return m_Entries.empty(); }

private:
    static uint64_t Hash(const ContactKey& _Key);

    std::vector<ContactImpulses> m_Entries;
    // Open addressing over the entries: -1 is an empty slot; the size is a power of two at least
    // twice the number of entries.
    std::vector<int> m_Slots;
};

} // namespace Engine
