/*
 * Each function forwards to the running World, so a call made while none is running throws.
 */
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace Engine {

namespace Time {
float DeltaTime() { return World::Current().GetDeltaTime(); }
// Narrowing to float costs resolution as the clock grows: from 131072 seconds on, neighbouring
// values lie 1/64 second apart.
float GetTime() { return static_cast<float>(World::Current().GetTimeExact()); }
int64_t FrameCount() { return World::Current().GetFrameCount(); }
} // namespace Time

namespace Screen {
int Width() { return World::Current().GetScreenWidth(); }
int Height() { return World::Current().GetScreenHeight(); }
} // namespace Screen

namespace Application {
void SetTargetFrameRate(int _FramesPerSecond) { World::Current().SetTargetFrameRate(_FramesPerSecond); }
int GetTargetFrameRate() { return World::Current().GetTargetFrameRate(); }
} // namespace Application

} // namespace Engine
