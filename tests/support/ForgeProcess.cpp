/*
 * Runs the native program or the browser build through a shell and returns its exit code with both
 * output streams. Both entry points build a command line and hand it to one helper, which
 * redirects the streams into two files in the caller's directory and reads them back, so a later
 * run there replaces them.
 */
#include "tests/support/ForgeProcess.h"

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace TestSupport {

// With the build macros undefined nothing calls this, hence the attribute.
[[maybe_unused]] static ForgeRun RunCommand(const std::string& _Command, const std::string& _Arguments, const TempDir& _Dir)
{
    const auto out = _Dir.Path() / "stdout.txt";
    const auto err = _Dir.Path() / "stderr.txt";
    const std::string command = _Command + " " + _Arguments + " >" + out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    // std::system returns a wait status: exit code 3 arrives as 768 and is unpacked to 3.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

ForgeRun RunForge(const std::string& _Arguments, const TempDir& _Dir, const std::string& _Launcher)
{
#ifdef FORGE_EXECUTABLE
    return RunCommand((_Launcher.empty() ? "" : _Launcher + " ") + FORGE_EXECUTABLE, _Arguments, _Dir);
#else
    (void)_Arguments;
    (void)_Dir;
    (void)_Launcher;
    return {-1, "", "this test program does not know where forge is"};
#endif
}

std::optional<ForgeRun> RunBrowserBuild(const std::string& _Arguments, const TempDir& _Dir, std::string& _Missing)
{
#if defined(FORGE_WEB_BUILD) && defined(FORGE_NODE)
    const std::filesystem::path module = std::filesystem::path(FORGE_WEB_BUILD) / "game" / "forge.js";
    // Checked first so that an absent build gives nullopt, not a failed run.
    if (!std::filesystem::exists(module)) {
        _Missing = "no browser build at " + module.string() + " (tools/build.sh web makes it)";
        return std::nullopt;
    }
    // Node 18 and later would fetch the module's files as URLs, which they are not.
    return RunCommand(std::string(FORGE_NODE) + " --no-experimental-fetch " + module.string(), _Arguments, _Dir);
#else
    (void)_Arguments;
    (void)_Dir;
    _Missing = "node was not found when the tests were configured";
    return std::nullopt;
#endif
}

} // namespace TestSupport
