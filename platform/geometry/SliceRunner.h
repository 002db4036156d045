#pragma once
// SliceRunner: the slicer's deferred-action component. Work handed to it runs on the main
// thread at its next update, which is in a later frame than the hand-over (a component added
// in a frame starts in the next one). It removes itself once it has nothing left to do. An
// object carrying one has a cut under way (see MeshSlicer.h).

#include "platform/core/Component.h"

#include <functional>
#include <vector>

namespace Engine {

class SliceRunner : public Component {
    FORGE_OBJECT_TYPE(SliceRunner, Component)
public:
    void Defer(std::function<void()> _Action) { m_Pending.push_back(std::move(_Action)); }

    void Update() override;

private:
    std::vector<std::function<void()>> m_Pending;
};

} // namespace Engine
