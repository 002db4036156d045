/*
 * Makes directories for a run's files and finds out by a real write whether one is usable,
 * reporting failure as text for a given directory and as an exception for a scratch one.
 */
#include "platform/app/DataDirectory.h"
#include "platform/core/Errors.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Engine {

std::string PrepareDataDirectory(const std::filesystem::path& _Directory)
{
    std::error_code error;
    std::filesystem::create_directories(_Directory, error);
    if (error) return error.message();
    // Permissions alone do not tell (a read-only disk, a full quota, root): try it.
    const std::string probe = (_Directory / ".forge-write-check").string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    const bool written = ::write(fd, "ok\n", 3) == 3;
    // Kept before close and unlink, which may overwrite errno.
    const int savedErrno = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return written ? std::string() : std::strerror(savedErrno);
}

ScratchDirectory::ScratchDirectory()
{
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "forgeworks-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards pattern holds the real path.
    if (error || !::mkdtemp(pattern.data())) throw EngineError("cannot make a scratch data directory (" + pattern + "): " + std::strerror(errno));
    m_Path = pattern;
}

ScratchDirectory::~ScratchDirectory()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}

} // namespace Engine
