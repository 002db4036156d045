#include "game/screens/FailureView.h"
#include "platform/assets/Fields.h"

namespace Game {

FORGE_DEFINE_TYPE(FailureView)

void FailureView::DeclareFields(Fields<FailureView>&) {}

} // namespace Game
