#pragma once
#include "engine/core/Scene.h"

#include <glm/glm.hpp>

namespace Corvane::Engine {

class Button;
class Camera;
class Graphic;

// Sends the primary pointer to the buttons of the canvases a camera sees. The
// topmost graphic that takes taps under the pointer decides: the button it belongs
// to gets the press if it is interactable, and nothing below it does. A click is
// a release over the button that took the press.
class PointerRouter : public Component {
public:
    explicit PointerRouter(Camera* eventCamera = nullptr) : EventCamera(eventCamera) {}
    // The camera whose view the screen points are in; the first display camera if unset.
    Camera* EventCamera;

    void Update() override;
    // The button a tap at this screen point would reach, or nullptr.
    Button* ButtonAt(glm::vec2 screen) const;
    // The topmost graphic that takes taps at this screen point, or nullptr.
    Graphic* GraphicAt(glm::vec2 screen) const;
    // The button a graphic belongs to (its own object's or the nearest above), interactable or not.
    static Button* OwningButton(const Graphic& graphic);
    Button* PressedButton() const { return m_Pressed; }
    // The camera the screen points are seen through, or nullptr.
    Camera* ResolveCamera() const;

private:
    Button* m_Pressed = nullptr;
};

} // namespace Corvane::Engine
