#include "platform/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvane::Engine {

std::filesystem::path ResolveDataFolder(std::string_view name, const std::optional<std::filesystem::path>& overridePath)
{
    if (overridePath && !overridePath->empty()) {
        return *overridePath;
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / name;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / name;
    }
    return std::filesystem::current_path() / (std::string(name) + "-data");
}

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& folder)
{
    Result result;
    const std::filesystem::path file = folder / FileName;
    // Non-blocking, so that a FIFO put there cannot hold start-up.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        result.Error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.Error = file.string() + " is not a regular file";
        return result;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        // The holder wrote its process id there; it helps the player find it.
        char pid[32] = {};
        const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        if (error == EWOULDBLOCK) {
            result.HeldElsewhere = true;
            const std::string holder(pid, n > 0 ? static_cast<std::size_t>(n) : 0);
            const bool isPid = !holder.empty() && holder.find_first_not_of("0123456789") == std::string::npos;
            result.Error = "another copy of the game is already playing on the data folder " + folder.string() + (isPid ? " (process " + holder + ")" : "")
                           + "; close it first, or give this one another folder with --data-dir";
        } else {
            result.Error = "cannot lock " + file.string() + ": " + std::strerror(error);
        }
        return result;
    }
    const std::string self = std::to_string(::getpid());
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, self.data(), self.size(), 0);
    }
    result.Lock.reset(new DataFolderLock(fd));
    return result;
}

DataFolderLock::~DataFolderLock() { ::close(m_Fd); }

} // namespace Corvane::Engine
