#pragma once
// The data directory holds the player's progress, the log and analytics. The runner checks at
// start that it can be written, so a run that would lose its progress says so at once.

#include <filesystem>
#include <string>

namespace Engine {

// Creates the directory if needed and writes (then removes) a small file in it. Empty when it
// can be written, else why not.
std::string PrepareDataDirectory(const std::filesystem::path& _Directory);

// A data directory of its own for a run that must leave the player's alone (the autoplay
// report's runs): a new, empty folder under the system's temporary folder, removed with the
// object. Throws EngineError when none can be made.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

} // namespace Engine
