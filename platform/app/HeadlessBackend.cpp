/*
 * Steps the driver with one unchanging time step until it is done, never waiting between frames,
 * and returns 0.
 */
#include "platform/app/HeadlessBackend.h"
#include "platform/app/CommandLine.h"
#include "platform/app/FrameDriver.h"
#include "platform/runtime/Runtime.h"

namespace Engine {

int RunHeadless(Runtime& _Runtime, FrameDriver& _Driver, const CommandLine& _Options)
{
    while (!_Driver.IsDone()) _Driver.Step(_Options.deltaTime);
    return 0;
}

} // namespace Engine
