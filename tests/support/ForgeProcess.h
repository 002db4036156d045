#pragma once
// Runs the forge executable as a player or a script would, and collects what it printed.

#include "tests/support/RuntimeFixture.h"

#include <optional>
#include <string>

namespace TestSupport {

struct ForgeRun {
    int exitCode;
    std::string out;
    std::string err;
};

// _Arguments are passed through a shell; _Dir receives the captured output. _Launcher goes
// before the program (such as "setpriv ..." to run it as another user).
ForgeRun RunForge(const std::string& _Arguments, const TempDir& _Dir, const std::string& _Launcher = "");

// The browser build (tools/build.sh web) run the same way, under node: the same arguments, the
// game's data from the build's own packed files. Empty, with the reason in _Missing, when there
// is no browser build to run.
std::optional<ForgeRun> RunBrowserBuild(const std::string& _Arguments, const TempDir& _Dir, std::string& _Missing);

} // namespace TestSupport
