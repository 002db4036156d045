#pragma once
// The data directory holds the player's progress, the log and analytics. The runner checks at
// start that it can be written, so a run that would lose its progress says so at once.

#include <filesystem>
#include <string>

namespace Engine {

// Creates the directory if needed and writes (then removes) a small file in it. Empty when it
// can be written, else why not.
std::string PrepareDataDirectory(const std::filesystem::path& _Directory);

} // namespace Engine
