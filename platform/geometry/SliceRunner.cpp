#include "platform/geometry/SliceRunner.h"
#include "platform/assets/Fields.h"
#include "platform/core/ObjectFunctions.h"

namespace Engine {

FORGE_DEFINE_TYPE(SliceRunner)

void SliceRunner::DeclareFields(Fields<SliceRunner>&) {}

void SliceRunner::Update()
{
    // What is handed over while these run waits for the next update.
    std::vector<std::function<void()>> due;
    due.swap(m_Pending);
    for (const auto& action : due) action();
    if (m_Pending.empty()) Destroy(this);
}

} // namespace Engine
