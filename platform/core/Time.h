#pragma once
// Frame time, engine time, the screen and the application, as game code reads them.

#include <cstdint>

namespace Engine {

namespace Time {
// Duration of the previous frame, in seconds.
float DeltaTime();
// Engine time at the start of the current frame, in seconds.
float GetTime();
int64_t FrameCount();
} // namespace Time

namespace Screen {
int Width();
int Height();
} // namespace Screen

namespace Application {
void SetTargetFrameRate(int _FramesPerSecond);
int GetTargetFrameRate();
} // namespace Application

} // namespace Engine
