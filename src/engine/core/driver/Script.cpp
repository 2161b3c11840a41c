#include "engine/core/driver/Script.h"

#include "engine/core/Clock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

namespace Corvane::Engine::Driver {
namespace {
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') {
            ++j;
        }
        if (j > i) {
            words.push_back(line.substr(i, j - i));
        }
        i = j;
    }
    return words;
}

std::optional<long long> WholeNumber(std::string_view s)
{
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return v;
}

std::optional<double> Number(std::string_view s)
{
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

struct LineError {
    std::string Message;
};

class LineParser {
public:
    LineParser(std::vector<std::string_view> words) : m_Words(std::move(words)) {}

    void Arguments(std::size_t count, std::string_view usage) const
    {
        if (m_Words.size() - 1 != count) {
            throw LineError{"'" + std::string(m_Words[0]) + "' takes " + std::string(usage)};
        }
    }

    glm::vec2 Point(std::size_t at) const
    {
        const auto x = Number(m_Words[at]);
        const auto y = Number(m_Words[at + 1]);
        if (!x || !y) {
            throw LineError{"'" + std::string(m_Words[at]) + " " + std::string(m_Words[at + 1]) + "' is not a point (two numbers)"};
        }
        if (*x < 0 || *x > ReferenceWidth || *y < 0 || *y > ReferenceHeight) {
            throw LineError{"point " + std::string(m_Words[at]) + " " + std::string(m_Words[at + 1]) + " is outside the 1080 x 1920 layout"};
        }
        return {static_cast<float>(*x), static_cast<float>(*y)};
    }

    long long Positive(std::size_t at, std::string_view what) const
    {
        const auto v = WholeNumber(m_Words[at]);
        if (!v || *v <= 0 || *v > 100000000) {
            throw LineError{std::string(what) + " must be a whole number above 0, not '" + std::string(m_Words[at]) + "'"};
        }
        return *v;
    }

private:
    std::vector<std::string_view> m_Words;
};

bool SafeShotName(std::string_view name)
{
    if (name.empty() || name.size() > 100 || name.front() == '.') {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'; });
}

ScriptCommand ParseLine(const std::vector<std::string_view>& words)
{
    const LineParser p(words);
    const std::string_view name = words[0];
    if (name == "frames") {
        p.Arguments(1, "one number: frames N");
        return FramesCommand{static_cast<int>(p.Positive(1, "the frame count"))};
    }
    if (name == "wait") {
        p.Arguments(1, "one number: wait MS");
        return WaitCommand{static_cast<double>(p.Positive(1, "the wait in milliseconds"))};
    }
    if (name == "tap" || name == "press" || name == "move" || name == "release") {
        p.Arguments(2, "a point: " + std::string(name) + " X Y");
        const glm::vec2 at = p.Point(1);
        if (name == "tap") {
            return TapCommand{at};
        }
        if (name == "press") {
            return PressCommand{at};
        }
        if (name == "move") {
            return MoveCommand{at};
        }
        return ReleaseCommand{at};
    }
    if (name == "drag") {
        p.Arguments(5, "two points and a duration: drag X1 Y1 X2 Y2 MS");
        return DragCommand{p.Point(1), p.Point(3), static_cast<double>(p.Positive(5, "the drag's duration in milliseconds"))};
    }
    if (name == "key") {
        p.Arguments(1, "a key name: key back");
        if (words[1] != "back") {
            throw LineError{"unknown key '" + std::string(words[1]) + "' (known: back)"};
        }
        return BackKeyCommand{};
    }
    if (name == "shot") {
        p.Arguments(1, "a picture name: shot NAME");
        if (!SafeShotName(words[1])) {
            throw LineError{"picture name '" + std::string(words[1]) + "' may hold only letters, digits, '_', '-' and '.', not first"};
        }
        return ShotCommand{std::string(words[1])};
    }
    if (name == "clock") {
        p.Arguments(1, "a step: clock +2d (d, h, m or s)");
        const std::string_view step = words[1];
        if (step.size() < 3 || (step[0] != '+' && step[0] != '-')) {
            throw LineError{"clock step '" + std::string(step) + "' is not like +2d, +3h, +15m or +30s"};
        }
        const char unit = step.back();
        const auto amount = WholeNumber(step.substr(1, step.size() - 2));
        const std::int64_t perUnit = unit == 'd' ? 86400000 : unit == 'h' ? 3600000 : unit == 'm' ? 60000 : unit == 's' ? 1000 : 0;
        if (!amount || *amount < 0 || *amount > 100000 || perUnit == 0) {
            throw LineError{"clock step '" + std::string(step) + "' is not like +2d, +3h, +15m or +30s"};
        }
        return ClockCommand{(step[0] == '-' ? -1 : 1) * *amount * perUnit};
    }
    if (name == "quit") {
        p.Arguments(0, "no arguments");
        return QuitCommand{};
    }
    throw LineError{"unknown command '" + std::string(name) + "'"};
}
} // namespace

ScriptParseResult ParseScript(std::string_view text, std::string_view fileName, std::optional<DateTime> clockStart)
{
    ScriptParseResult result;
    // Where the clock steps have taken the clock so far.
    DateTime clockAt = clockStart ? *clockStart : Clock::Current().Now();
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        start = end + 1;
        if (const auto hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const auto words = Words(line);
        if (words.empty()) {
            if (end == text.size()) {
                break;
            }
            continue;
        }
        try {
            ScriptCommand command = ParseLine(words);
            if (const auto* step = std::get_if<ClockCommand>(&command)) {
                clockAt = clockAt.AddMilliseconds(step->Milliseconds);
                if (clockAt.Year() > 9999 || clockAt.Year() < 1) {
                    throw LineError{"clock step '" + std::string(words[1]) + "' takes the clock " + (clockAt.Year() > 9999 ? "past the year 9999" : "before the year 1")};
                }
            }
            result.UsesShots = result.UsesShots || std::holds_alternative<ShotCommand>(command);
            result.Commands.push_back({lineNumber, std::move(command)});
        } catch (const LineError& e) {
            result.Commands.clear();
            result.Error = "script " + std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + e.Message;
            return result;
        }
        if (end == text.size()) {
            break;
        }
    }
    return result;
}

FrameActions ScriptPlayer::NextFrame(double frameMs)
{
    FrameActions a;
    // Shots, keys and clock steps just before the end still get their frame.
    auto pending = [&] { return !a.Shots.empty() || a.BackKey || a.ClockAdvanceMs != 0; };
    while (!m_Quit) {
        if (m_Next >= m_Commands.size() || std::holds_alternative<QuitCommand>(m_Commands[m_Next].Command)) {
            m_Quit = !pending();
            break;
        }
        const ScriptCommand& command = m_Commands[m_Next].Command;
        bool consumesFrame = false;
        bool done = true;
        if (const auto* c = std::get_if<FramesCommand>(&command)) {
            consumesFrame = true;
            done = ++m_Step >= c->Count;
        } else if (const auto* w = std::get_if<WaitCommand>(&command)) {
            consumesFrame = true;
            m_Elapsed += frameMs;
            done = m_Elapsed >= w->Milliseconds;
        } else if (const auto* t = std::get_if<TapCommand>(&command)) {
            consumesFrame = true;
            a.Pointer = m_Step == 0 ? FrameActions::PointerKind::Press : FrameActions::PointerKind::Release;
            a.PointerAt = t->At;
            done = ++m_Step >= 2;
        } else if (const auto* pr = std::get_if<PressCommand>(&command)) {
            consumesFrame = true;
            a.Pointer = FrameActions::PointerKind::Press;
            a.PointerAt = pr->At;
        } else if (const auto* mv = std::get_if<MoveCommand>(&command)) {
            consumesFrame = true;
            a.Pointer = FrameActions::PointerKind::Move;
            a.PointerAt = mv->At;
        } else if (const auto* rl = std::get_if<ReleaseCommand>(&command)) {
            consumesFrame = true;
            a.Pointer = FrameActions::PointerKind::Release;
            a.PointerAt = rl->At;
        } else if (const auto* d = std::get_if<DragCommand>(&command)) {
            consumesFrame = true;
            done = false;
            if (m_Step == 0) {
                a.Pointer = FrameActions::PointerKind::Press;
                a.PointerAt = d->From;
                m_Step = 1;
            } else if (m_Step == 1) {
                m_Elapsed += frameMs;
                const float f = static_cast<float>(std::min(m_Elapsed / d->Milliseconds, 1.0));
                a.Pointer = FrameActions::PointerKind::Move;
                a.PointerAt = d->From + (d->To - d->From) * f;
                if (f >= 1.0f) {
                    m_Step = 2;
                }
            } else {
                a.Pointer = FrameActions::PointerKind::Release;
                a.PointerAt = d->To;
                done = true;
            }
        } else if (std::holds_alternative<BackKeyCommand>(command)) {
            a.BackKey = true;
        } else if (const auto* s = std::get_if<ShotCommand>(&command)) {
            // A frame of its own: the picture shows what the commands before it did.
            consumesFrame = true;
            a.Shots.push_back(s->Name);
        } else if (const auto* cl = std::get_if<ClockCommand>(&command)) {
            a.ClockAdvanceMs += cl->Milliseconds;
        }
        if (done) {
            ++m_Next;
            m_Step = 0;
            m_Elapsed = 0.0;
        }
        if (consumesFrame) {
            break;
        }
    }
    a.Quit = m_Quit;
    return a;
}

glm::vec2 ReferenceToScreen(glm::vec2 reference, int width, int height)
{
    return {reference.x * static_cast<float>(width) / ReferenceWidth,
            static_cast<float>(height) - reference.y * static_cast<float>(height) / ReferenceHeight};
}

} // namespace Corvane::Engine::Driver
