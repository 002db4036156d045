/*
 * Reads a whole file through a binary stream, so line endings arrive unchanged, and throws when it
 * cannot be opened.
 */
#include "platform/assets/TextFile.h"

#include "platform/core/Errors.h"

#include <fstream>
#include <sstream>

namespace Engine {

std::string TextFile::Read(const std::filesystem::path& _File)
{
    std::ifstream in(_File, std::ios::binary);
    if (!in) {
        throw EngineError(_File.string() + ": cannot read the file");
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace Engine
