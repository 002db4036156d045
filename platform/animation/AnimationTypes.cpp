#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/AssetDatabase.h"

namespace Engine {

void RegisterAnimationTypes()
{
    TypeRegistry::Register<Animator>();
    // Controllers are checked as they load, so that a misspelt state names its file and field.
    AssetDatabase::RegisterLoader<AnimatorController>(&AnimatorController::Load);
}

} // namespace Engine
