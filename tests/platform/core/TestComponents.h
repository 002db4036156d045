#pragma once
// Small components that record what the engine does to them.

#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"

#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

// Every hook appends "name.Hook" to a shared journal.
class Recorder : public Engine::Component {
    FORGE_OBJECT_TYPE(Recorder, Engine::Component)
public:
    static std::vector<std::string>& Journal();

    std::string m_Label = "recorder";
    float m_Speed = 0.0f;
    Engine::Ref<Engine::GameObject> m_Target;
    Engine::Ref<Recorder> m_Peer;
    std::vector<Engine::Ref<Engine::Transform>> m_Points;
    std::function<void()> onUpdate;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& _Hook) { Journal().push_back(m_Label + "." + _Hook); }

    // A sequence that notes each step it reaches.
    Engine::Sequence Steps(int _Count);
    Engine::Sequence WaitThenNote(float _Seconds);
    Engine::Sequence UntilThenNote(std::function<bool()> _Condition);
    Engine::Sequence ParentOf(int _ChildSteps);
    Engine::Sequence DrawnFrames(int _Count);
};

void RegisterTestTypes();

} // namespace TestSupport
