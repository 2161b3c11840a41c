#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace Corvane::Engine {
namespace {

struct LogState {
    std::mutex Mutex;
    std::ofstream File;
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
        if (s.File.is_open()) {
            s.File << TimeStamp() << " [" << tag << "] " << message << '\n';
            s.File.flush();
        }
        sink = s.Sink;
    }
    if (sink) {
        sink(level, message);
    }
}

bool Log::OpenFile(const std::filesystem::path& file)
{
    LogState& s = State();
    std::lock_guard lock(s.Mutex);
    if (s.File.is_open()) {
        s.File.close();
    }
    s.File.open(file, std::ios::app);
    return s.File.is_open();
}

void Log::CloseFile()
{
    LogState& s = State();
    std::lock_guard lock(s.Mutex);
    s.File.close();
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
