#pragma once
// SingletonMB<T>: the base of every scene-wide manager. A manager is an ordinary component
// placed once in the scene; Instance() finds it.
//
// Instance() never creates anything: it searches the scene for an active T only while its cache
// is empty (never found, or destroyed with its scene), warns when there is more than one, and
// keeps the first. A missing manager reads as none; using it is reported as a missing reference.
//
// Base is the class the manager's fields and hooks come from (a screen passes ViewBase).

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/log/Log.h"

#include <mutex>
#include <vector>

namespace Game {

template <class T, class Base = Component>
class SingletonMB : public Base {
public:
    static Ref<T> Instance()
    {
        std::lock_guard<std::mutex> guard(Lock());
        Ref<T>& cached = Cache();
        if (!cached) {
            const std::vector<T*> found = FindObjectsOfType<T>();
            if (found.size() > 1) Log::Warning("There is more than one manager of this type in this scene : " + T::StaticType().GetName());
            cached = found.empty() ? nullptr : found.front();
        }
        return cached;
    }

    static void SetActive(bool _Active) { Instance()->GetGameObject()->SetActive(_Active); }

    // Called when the manager is destroyed (a manager that overrides OnDestroy calls it itself).
    virtual void OnDestroySpecific() {}
    void OnDestroy() override { OnDestroySpecific(); }

private:
    static Ref<T>& Cache()
    {
        static Ref<T> cached;
        return cached;
    }
    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
};

} // namespace Game
