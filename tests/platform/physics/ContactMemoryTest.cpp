/*
 * Fills a contact memory with made-up touches and checks that each is found again by its key of
 * two colliders and a sample number, and that others are not. Touches are added first, then Index
 * is called, then Find looks them up; Forget drops those of one collider.
 */
#include "platform/physics/ContactMemory.h"

#include <gtest/gtest.h>

#include <array>

using namespace Engine;

namespace {

// Stand-ins for colliders: the memory only compares their addresses.
std::array<char, 64> g_Colliders;
// The index must stay below 64. The pointers are compared and never followed, as no collider lives
// there.
const Collider* ColliderAt(int _Index) { return reinterpret_cast<const Collider*>(&g_Colliders[static_cast<size_t>(_Index)]); }

ContactImpulses Touch(int _Owner, int _Other, size_t _Sample)
{
    // The impulse encodes the key, so a wrong hit shows in its value: owner 3, other 5 and sample
    // 7 give 3507. This stays unique while other is below 10 and sample below 100.
    return {{ColliderAt(_Owner), ColliderAt(_Other), _Sample}, VectorUp, static_cast<float>(_Owner * 1000 + _Other * 100) + static_cast<float>(_Sample), VectorZero, VectorZero};
}

} // namespace

TEST(ContactMemory, FindsEveryTouchItHoldsAndNoOther)
{
    ContactMemory memory;
    EXPECT_EQ(memory.Find({ColliderAt(0), ColliderAt(1), 0}), nullptr) << "empty";
    // Many touches of few colliders, so that their keys crowd the table.
    for (int owner = 0; owner < 8; ++owner) {
        for (int other = 0; other < 8; ++other) {
            if (owner == other) continue;
            for (size_t sample = 0; sample < 20; ++sample) memory.Add(Touch(owner, other, sample));
        }
    }
    memory.Index();
    for (int owner = 0; owner < 8; ++owner) {
        for (int other = 0; other < 8; ++other) {
            if (owner == other) continue;
            for (size_t sample = 0; sample < 20; ++sample) {
                const ContactImpulses* found = memory.Find({ColliderAt(owner), ColliderAt(other), sample});
                ASSERT_NE(found, nullptr) << owner << " " << other << " " << sample;
                EXPECT_EQ(found->normalImpulse, Touch(owner, other, sample).normalImpulse);
            }
        }
    }
    // The samples end at 19, so this key differs from a stored one only in its last part; the next
    // two fail on the pair and on the collider.
    EXPECT_EQ(memory.Find({ColliderAt(0), ColliderAt(1), 20}), nullptr) << "a sample it never had";
    EXPECT_EQ(memory.Find({ColliderAt(3), ColliderAt(3), 0}), nullptr) << "a pair it never had";
    EXPECT_EQ(memory.Find({ColliderAt(9), ColliderAt(1), 0}), nullptr) << "a collider it never had";
}

TEST(ContactMemory, ForgetsTheTouchesOfACollider)
{
    ContactMemory memory;
    for (int owner = 0; owner < 4; ++owner) {
        for (int other = 0; other < 4; ++other) {
            if (owner != other) memory.Add(Touch(owner, other, 5));
        }
    }
    memory.Index();
    // The lookups follow without another call to Index, so Forget has to leave the memory
    // searchable.
    memory.Forget(*ColliderAt(2));
    for (int owner = 0; owner < 4; ++owner) {
        for (int other = 0; other < 4; ++other) {
            if (owner == other) continue;
            const bool kept = owner != 2 && other != 2;
            EXPECT_EQ(memory.Find({ColliderAt(owner), ColliderAt(other), 5}) != nullptr, kept) << owner << " " << other;
        }
    }
    // Of the 12 ordered pairs, collider 2 owns three and is the other in three more, which leaves
    // 6.
    EXPECT_EQ(memory.GetAll().size(), 6u);
}
