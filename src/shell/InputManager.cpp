#include "shell/InputManager.h"

#include "engine/core/input/Input.h"
#include "engine/core/input/Screen.h"
#include "events/EventManager.h"

namespace Corvane::Tellar {

using Engine::Input;

void InputManager::Update()
{
    if (Input::BackKeyDown()) {
        Events::EventManager::BackButtonPressed.Invoke();
    }
    if (Input::TouchCount() > 0) {
        const Engine::Touch touch = Input::GetTouch(0);
        if (touch.Phase == Engine::TouchPhase::Began) {
            SwipeBegan(touch.Position);
        } else if (touch.Phase == Engine::TouchPhase::Ended) {
            SwipeEnded(touch.Position);
        }
        return;
    }
    // On the desktop the left mouse button swipes the same way.
    if (Input::GetMouseButtonDown(0)) {
        SwipeBegan(Input::MousePosition());
    } else if (Input::GetMouseButtonUp(0)) {
        SwipeEnded(Input::MousePosition());
    }
}

void InputManager::SwipeEnded(glm::vec2 position)
{
    if (position.x - m_BeginingOfSwipeTouch.x > SwipeShare * static_cast<float>(Engine::Screen::Width())) {
        Events::EventManager::BackButtonPressed.Invoke();
    }
}

} // namespace Corvane::Tellar
