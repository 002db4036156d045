/*
 * Lets game code read frame, screen and application values through free functions that keep no
 * state of their own: each asks Runtime::Current() anew on every call.
 */
#include "platform/core/Time.h"
#include "platform/core/Runtime.h"

namespace Engine {

namespace Time {
float DeltaTime() { return Runtime::Current().GetDeltaTime(); }
// Narrowing to float coarsens long runs: past 131072 seconds neighbouring values lie 1/64 s apart.
float GetTime() { return static_cast<float>(Runtime::Current().GetTimeExact()); }
int64_t FrameCount() { return Runtime::Current().GetFrameCount(); }
} // namespace Time

namespace Screen {
int Width() { return Runtime::Current().GetScreenWidth(); }
int Height() { return Runtime::Current().GetScreenHeight(); }
} // namespace Screen

namespace Application {
void SetTargetFrameRate(int _FramesPerSecond) { Runtime::Current().SetTargetFrameRate(_FramesPerSecond); }
int GetTargetFrameRate() { return Runtime::Current().GetTargetFrameRate(); }
bool IsHeadless() { return Runtime::Current().GetSettings().headless; }
void Quit() { Runtime::Current().RequestQuit(); }
} // namespace Application

} // namespace Engine
