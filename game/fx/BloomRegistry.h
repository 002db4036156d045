#pragma once
// BloomRegistry: the set of glowing objects, announcing every change. One registry serves the
// whole run: it is made on first use and survives scene loads. Once it is destroyed (the
// application ends) it hands out nothing, so objects going away with it do not make a new one.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

#include <mutex>
#include <vector>

namespace Game {

class SelectiveBloom;

class BloomRegistry : public Component {
    FORGE_OBJECT_TYPE(BloomRegistry, Component)
public:
    using OnGlowObjectsChanged = Event<>;

    // The registry, made when there is none; none once it has been destroyed.
    static Ref<BloomRegistry> Instance();
    // The registry if there is one; never makes one.
    static Ref<BloomRegistry> Existing();

    void Add(SelectiveBloom* _Glow);
    void Remove(SelectiveBloom* _Glow);
    // A copy of the set, in the order the objects joined it.
    std::vector<Ref<SelectiveBloom>> Objects() const;

    // Raised after every add and every remove, changed or not.
    OnGlowObjectsChanged GlowObjectsChanged;

    void Awake() override;
    void OnDestroy() override;

private:
    static Ref<BloomRegistry> _instance;
    static std::mutex _lock;
    // The runtime whose registry has been destroyed (0: none); each run of a test program has
    // its own runtime and so its own registry.
    static uint64_t _shuttingDown;

    std::vector<Ref<SelectiveBloom>> _glowObjects;
};

} // namespace Game
