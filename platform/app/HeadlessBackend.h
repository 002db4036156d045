#pragma once
// Headless backend: no window, no GL; frames at the fixed step, as fast as the CPU allows.

namespace Engine {

class Runtime;
class FrameDriver;
struct CommandLine;

int RunHeadless(Runtime& _Runtime, FrameDriver& _Driver, const CommandLine& _Options);

} // namespace Engine
