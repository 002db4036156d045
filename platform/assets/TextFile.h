#pragma once
// Whole text files outside the assets directory, for development tools run from the command line.

#include <filesystem>
#include <string>

namespace Engine {

namespace TextFile {

// The file's whole content; a missing or unreadable file is an EngineError naming it.
std::string Read(const std::filesystem::path& _File);

} // namespace TextFile

} // namespace Engine
