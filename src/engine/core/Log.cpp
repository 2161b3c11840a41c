#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Corvane::Engine {
namespace {

struct LogState {
    std::mutex Mutex;
    std::FILE* File = nullptr;
    bool Stderr = true;
    Log::Sink Sink;
};

LogState& State()
{
    static LogState state;
    return state;
}

std::string TimeStamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

} // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message)
{
    LogState& s = State();
    Sink sink;
    {
        std::lock_guard lock(s.Mutex);
        const char* tag = level == LogLevel::Error ? "error" : "info";
        if (s.Stderr) {
            std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
        }
        if (s.File != nullptr) {
            std::fprintf(s.File, "%s [%s] %.*s\n", TimeStamp().c_str(), tag, static_cast<int>(message.size()), message.data());
            std::fflush(s.File);
        }
        sink = s.Sink;
    }
    if (sink) {
        sink(level, message);
    }
}

bool Log::OpenFile(const std::filesystem::path& file)
{
    CloseFile();
    // Not blocking and only a regular file: a FIFO or a device there must not hold start-up.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        Error("The log file " + file.string() + " is not a regular file; the log is not written there.");
        return false;
    }
    std::FILE* stream = ::fdopen(fd, "a");
    if (stream == nullptr) {
        ::close(fd);
        return false;
    }
    LogState& s = State();
    std::lock_guard lock(s.Mutex);
    s.File = stream;
    return true;
}

void Log::CloseFile()
{
    LogState& s = State();
    std::lock_guard lock(s.Mutex);
    if (s.File != nullptr) {
        std::fclose(s.File);
        s.File = nullptr;
    }
}

bool Log::SetStandardError(bool enabled)
{
    LogState& s = State();
    std::lock_guard lock(s.Mutex);
    std::swap(s.Stderr, enabled);
    return enabled;
}

Log::Sink Log::SetSink(Sink sink)
{
    LogState& s = State();
    std::lock_guard lock(s.Mutex);
    std::swap(s.Sink, sink);
    return sink;
}

} // namespace Corvane::Engine
