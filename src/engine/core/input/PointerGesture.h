#pragma once
#include "engine/core/input/Input.h"

#include <glm/glm.hpp>

#include <deque>

namespace Corvane::Engine {

// One press, drag and release of the primary pointer (touch 0, else the left mouse
// button, which the script driver also drives), followed frame by frame.
class PointerGesture {
public:
    enum class Phase { None, Began, Moved, Stationary, Ended, Canceled };

    // Reads this frame's pointer; call once a frame.
    void Update();
    // The same from a given pointer state at a given time, in seconds.
    void Feed(const Input::Pointer& pointer, double nowSeconds);

    Phase CurrentPhase() const { return m_Phase; }
    // Between Began and Ended or Canceled, both included.
    bool Active() const { return m_Phase != Phase::None; }
    glm::vec2 Position() const { return m_Position; }
    glm::vec2 PressPosition() const { return m_PressPosition; }
    // Since the previous frame.
    glm::vec2 Delta() const { return m_Delta; }
    // From the press to now: at the end, the whole swipe.
    glm::vec2 Travel() const { return m_Position - m_PressPosition; }
    // Screen pixels a second over the last tenth of a second; zero after a pause.
    glm::vec2 Velocity() const;

    static constexpr double VelocityWindowSeconds = 0.1;

private:
    struct Sample {
        double Seconds;
        glm::vec2 Position;
    };
    Phase m_Phase = Phase::None;
    glm::vec2 m_Position{0.0f};
    glm::vec2 m_PressPosition{0.0f};
    glm::vec2 m_Delta{0.0f};
    std::deque<Sample> m_Samples;
    bool m_ReleasePending = false;
};

} // namespace Corvane::Engine
