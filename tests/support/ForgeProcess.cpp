#include "tests/support/ForgeProcess.h"

#include <cstdlib>
#include <sys/wait.h>

namespace TestSupport {

ForgeRun RunForge(const std::string& _Arguments, const TempDir& _Dir, const std::string& _Launcher)
{
#ifdef FORGE_EXECUTABLE
    const auto out = _Dir.Path() / "stdout.txt";
    const auto err = _Dir.Path() / "stderr.txt";
    const std::string command = (_Launcher.empty() ? "" : _Launcher + " ") + FORGE_EXECUTABLE + " " + _Arguments + " >" + out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
#else
    (void)_Arguments;
    (void)_Dir;
    (void)_Launcher;
    return {-1, "", "this test program does not know where forge is"};
#endif
}

} // namespace TestSupport
