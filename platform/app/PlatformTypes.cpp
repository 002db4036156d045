/*
 * Gathers the type registrations of the platform's modules into one call, from core to the
 * interface, and installs the interface renderer last, once all those types have been registered.
 */
#include "platform/animation/AnimationTypes.h"
#include "platform/app/App.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/CoreTypes.h"
#include "platform/geometry/GeometryTypes.h"
#include "platform/gl/UiRenderer.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace Engine {

void RegisterPlatformTypes()
{
    RegisterCoreTypes();
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    RegisterAnimationTypes();
    RegisterAudioTypes();
    RegisterGeometryTypes();
    RegisterUiTypes();
    UiRenderer::Install();
}

} // namespace Engine
