#include "testing/LogCapture.h"

namespace Corvane::Engine {

LogCapture::LogCapture()
{
    m_PreviousStderr = Log::SetStandardError(false);
    m_Previous = Log::SetSink([this](LogLevel level, std::string_view text) { m_Lines.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture()
{
    Log::SetSink(m_Previous);
    Log::SetStandardError(m_PreviousStderr);
}

bool LogCapture::Contains(std::string_view text) const
{
    for (const Line& line : m_Lines) {
        if (line.Text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::size_t LogCapture::Count(LogLevel level) const
{
    std::size_t n = 0;
    for (const Line& line : m_Lines) {
        n += line.Level == level ? 1 : 0;
    }
    return n;
}

} // namespace Corvane::Engine
