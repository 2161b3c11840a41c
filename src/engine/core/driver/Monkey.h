#pragma once
#include "engine/core/Log.h"
#include "engine/core/driver/Script.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace Corvane::Engine::Driver {

// The rules a robot player checks after every frame, on what the game tells.
class MonkeyChecker {
public:
    struct Limits {
        double MaxTurnMs = 2000.0;
        // From a judged answer to the next question or the end, on the game's clock.
        double MaxAnswerToNextMs = 6000.0;
        // About a dozen live in play (each screen's picture, the new game's, the card's, the
        // cube's): a leak of one a navigation passes this within minutes.
        int MaxRenderTextures = 32;
    };

    MonkeyChecker(ScriptWorld& world, Limits limits) : m_World(world), m_Limits(limits) {}

    // After a frame that lasted frameMs: the first rule it broke, or empty.
    std::string AfterFrame(double frameMs, int renderTexturesAlive);
    // An error line was logged: the next check fails with it.
    void LogError(std::string_view line);

    const std::set<std::string>& Visited() const { return m_Visited; }
    // Games set up, and those of them played to their end.
    long GamesBegun() const { return m_GamesBegun; }
    long GamesEnded() const { return m_GamesEnded; }
    long Answers() const { return m_Answers; }
    int PeakRenderTextures() const { return m_PeakTextures; }

private:
    ScriptWorld& m_World;
    Limits m_Limits;
    std::mutex m_LogMutex;
    std::string m_LogError;
    std::set<std::string> m_Visited;
    double m_TurnMs = 0.0;
    std::optional<ScriptWorld::GameProgress> m_Last;
    // Time on the game's clock since an answer that no question or end has followed yet.
    std::optional<double> m_SinceAnswerMs;
    long m_GamesBegun = 0;
    long m_GamesEnded = 0;
    long m_Answers = 0;
    long m_EndedGame = -1;
    int m_PeakTextures = 0;
};

// A seeded random player: taps (mostly on buttons the player sees), drags, flings,
// swipes, the back key and the game's keys, answers, card pulls and idle spells, with
// the checker run after every frame. The same seed at a fixed frame time plays the
// same game.
class MonkeyPlayer {
public:
    MonkeyPlayer(std::uint32_t seed, MonkeyChecker::Limits limits = {});
    ~MonkeyPlayer();
    MonkeyPlayer(const MonkeyPlayer&) = delete;
    MonkeyPlayer& operator=(const MonkeyPlayer&) = delete;

    void SetProbe(ScriptProbe* probe);
    // The actions of the next frame, after checking the frame before it. A broken rule
    // comes back as the error "monkey: SEED S frame F: what", with Quit set.
    FrameActions NextFrame(double frameMs);
    // Checks the last frame drawn; the failure's line as above, or empty.
    std::string Finish();
    // A failure found outside the frames (the store at the end), named as above.
    std::string Failure(const std::string& what) const;
    // "stages visited: ...; never: ...; games played N, answers M".
    std::string Summary() const;
    bool Failed() const { return m_Failed; }

private:
    std::string Check(double frameMs);
    void Plan();
    void PlanTap(glm::vec2 at);
    void PlanDrag(glm::vec2 from, glm::vec2 to, double ms);
    void PlanKey(Key key);
    void PlanBack();
    bool Untouchable(glm::vec2 at) const;
    glm::vec2 RandomPoint();
    double Uniform(double low, double high);
    int Below(int n);

    std::uint32_t m_Seed;
    std::mt19937 m_Random;
    ScriptProbe* m_Probe = nullptr;
    std::unique_ptr<MonkeyChecker> m_Checker;
    MonkeyChecker::Limits m_Limits;
    long m_Frame = 0;
    double m_FrameMs = 16.0;
    bool m_Failed = false;
    // Planned frames of the current action, played one a frame.
    std::vector<FrameActions> m_Plan;
    std::size_t m_PlanAt = 0;
    Log::Sink m_PreviousSink;
};

} // namespace Corvane::Engine::Driver
