#pragma once
#include "engine/core/Scene.h"

#include <glm/glm.hpp>

namespace Corvane::Tellar {

// Turns the back key and a long swipe to the right into the back action.
class InputManager : public Engine::Component {
public:
    // A swipe must cover more than this share of the screen's width.
    static constexpr float SwipeShare = 0.4f;

    void Update() override;

private:
    void SwipeBegan(glm::vec2 position) { m_BeginingOfSwipeTouch = position; }
    void SwipeEnded(glm::vec2 position);

    glm::vec2 m_BeginingOfSwipeTouch{0.0f, 0.0f};
};

} // namespace Corvane::Tellar
