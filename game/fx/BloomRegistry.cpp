/*
 * Keeps one list of glowing objects for the whole run and raises an event after each add or
 * remove. Instance and Existing both search for a live registry under the same lock and cache what
 * they find, but only Instance makes one. OnDestroy stamps the current runtime's id, after which
 * both return none for that runtime; a runtime with another id is not held back.
 */
#include "game/fx/BloomRegistry.h"
#include "game/fx/SelectiveBloom.h"
#include "platform/assets/Fields.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>

namespace Game {

FORGE_DEFINE_TYPE(BloomRegistry)

void BloomRegistry::DeclareFields(Fields<BloomRegistry>&) {}

Ref<BloomRegistry> BloomRegistry::_instance;
std::mutex BloomRegistry::_lock;
uint64_t BloomRegistry::_shuttingDown = 0;

Ref<BloomRegistry> BloomRegistry::Instance()
{
    Runtime& runtime = Runtime::Current();
    if (_shuttingDown == runtime.GetId()) return nullptr;
    std::lock_guard<std::mutex> guard(_lock);
    if (!_instance) {
        _instance = FindObjectOfType<BloomRegistry>();
        if (!_instance) {
            GameObject* object = GameObject::Create(BloomRegistry::StaticType().GetName() + " (Singleton)");
            _instance = object->AddComponent<BloomRegistry>();
            // Without this a scene load would destroy the registry, and OnDestroy would then close
            // it for the rest of the run.
            DontDestroyOnLoad(object);
        }
    }
    return _instance;
}

Ref<BloomRegistry> BloomRegistry::Existing()
{
    if (_shuttingDown == Runtime::Current().GetId()) return nullptr;
    std::lock_guard<std::mutex> guard(_lock);
    if (!_instance) _instance = FindObjectOfType<BloomRegistry>();
    return _instance;
}

void BloomRegistry::Awake()
{
    // The first registry to take the slot keeps it. A second one leaves it alone, so destroying
    // that one does not mark the run as shut down.
    if (!_instance) _instance = this;
}

void BloomRegistry::OnDestroy()
{
    if (_instance == this) _shuttingDown = Runtime::Current().GetId();
}

void BloomRegistry::Add(SelectiveBloom* _Glow)
{
    if (std::find(_glowObjects.begin(), _glowObjects.end(), _Glow) == _glowObjects.end()) _glowObjects.push_back(_Glow);
    GlowObjectsChanged.Invoke();
}

void BloomRegistry::Remove(SelectiveBloom* _Glow)
{
    // Entries of destroyed objects go too: they read as none.
    std::erase_if(_glowObjects, [_Glow](const Ref<SelectiveBloom>& _Entry) { return !_Entry || _Entry == _Glow; });
    GlowObjectsChanged.Invoke();
}

std::vector<Ref<SelectiveBloom>> BloomRegistry::Objects() const { return _glowObjects; }

} // namespace Game
