#pragma once
// The running runtime's instance of one of its systems (the physics world, the interface, the
// preference store...), for the code of that system's own folder: Physics::Raycast finds its
// world here and a Canvas its interface, without knowing the runtime, which is built on top of
// every system. The runtime installs each of its systems for as long as it runs.
//
//   PhysicsWorld& world = Installed<PhysicsWorld>::Get();

#include "platform/core/Errors.h"

namespace Engine {

template <class T>
class Installed {
public:
    static T& Get()
    {
        if (!s_Instance) throw EngineError("no runtime is running");
        return *s_Instance;
    }
    static T* TryGet() { return s_Instance; }
    // The runtime's business: its own system while it runs, nullptr when it ends.
    static void Set(T* _Instance) { s_Instance = _Instance; }

private:
    static inline T* s_Instance = nullptr;
};

} // namespace Engine
