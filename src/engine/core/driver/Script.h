#pragma once
#include "engine/core/DateTime.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Corvane::Engine::Driver {

// Points are in the 1080 x 1920 reference layout, y down from the top.
inline constexpr float ReferenceWidth = 1080.0f;
inline constexpr float ReferenceHeight = 1920.0f;

struct FramesCommand { int Count; };
struct WaitCommand { double Milliseconds; };
struct TapCommand { glm::vec2 At; };
struct PressCommand { glm::vec2 At; };
struct MoveCommand { glm::vec2 At; };
struct ReleaseCommand { glm::vec2 At; };
struct DragCommand { glm::vec2 From; glm::vec2 To; double Milliseconds; };
struct BackKeyCommand {};
struct ShotCommand { std::string Name; };
struct ClockCommand { std::int64_t Milliseconds; };
struct QuitCommand {};

using ScriptCommand = std::variant<FramesCommand, WaitCommand, TapCommand, PressCommand, MoveCommand, ReleaseCommand, DragCommand,
                                   BackKeyCommand, ShotCommand, ClockCommand, QuitCommand>;

struct ScriptLine {
    int Line;
    ScriptCommand Command;
};

struct ScriptParseResult {
    std::vector<ScriptLine> Commands;
    // "script FILE:LINE: message"; empty when every line was understood.
    std::string Error;
    bool UsesShots = false;
};

// One command a line; '#' starts a comment; blank lines are skipped.
// The first bad line stops the parse. Clock steps that would take the clock, starting
// at clockStart (default: the device clock now), outside the years 1 to 9999 are bad lines.
ScriptParseResult ParseScript(std::string_view text, std::string_view fileName, std::optional<DateTime> clockStart = std::nullopt);

// What the driver does in one frame, before the scene updates.
struct FrameActions {
    enum class PointerKind { None, Press, Move, Release };
    PointerKind Pointer = PointerKind::None;
    glm::vec2 PointerAt{0.0f}; // reference layout, y down
    bool BackKey = false;
    std::int64_t ClockAdvanceMs = 0;
    // Pictures to take of this frame once it is drawn.
    std::vector<std::string> Shots;
    // No frame runs: the script has ended.
    bool Quit = false;
};

// Plays parsed commands frame by frame. Pointer commands, frames, waits and shots
// take frames; a key or a clock step rides on the next frame that runs.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptLine> commands) : m_Commands(std::move(commands)) {}
    // The actions of the frame about to run, which lasts frameMs.
    FrameActions NextFrame(double frameMs);
    bool Finished() const { return m_Quit; }

private:
    std::vector<ScriptLine> m_Commands;
    std::size_t m_Next = 0;
    // Progress inside the current multi-frame command.
    bool m_InCommand = false;
    int m_Step = 0;
    double m_Elapsed = 0.0;
    bool m_Quit = false;
};

// A reference point (y down) as a screen pixel of a w x h screen (y up).
glm::vec2 ReferenceToScreen(glm::vec2 reference, int width, int height);

} // namespace Corvane::Engine::Driver
