#pragma once
#include "engine/core/Scene.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace Corvane::Engine {

class Camera;

// One step of a press, drag or release, as the pointer router hands it to the
// object that took the press. Screen points are pixels, origin at the bottom left.
struct PointerEvent {
    glm::vec2 Position{0.0f};
    glm::vec2 PressPosition{0.0f};
    // Since the previous step.
    glm::vec2 Delta{0.0f};
    // Screen pixels a second, over the last tenth of a second.
    glm::vec2 Velocity{0.0f};
    // The pointer is over the object that took the press (at a release: a click).
    bool Over = false;
    const Camera* EventCamera = nullptr;

    // The world point under the pointer at `distance` along the camera's view.
    glm::vec3 WorldPoint(float distance) const;
    // Where the pointer's ray meets the plane z = 0 of `space`, in its local units
    // (canvas units for a UI object); none when the ray runs along the plane.
    std::optional<glm::vec2> LocalPoint(const Transform& space) const;
    // The velocity in the local units of `space`, a second.
    glm::vec2 LocalVelocity(const Transform& space) const;
};

// An object that takes presses. The router gives the press to the first handler
// found from the topmost graphic under the pointer up through its parents, and
// then keeps sending that handler the drag and the release wherever the pointer
// goes (the pointer is captured), until it is released or cancelled.
class PointerHandler : public Component {
public:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = delete;
    PointerHandler& operator=(const PointerHandler&) = delete;

    // false: the press stops here and nothing takes it (a disabled button).
    virtual bool TakesPointer() const { return Enabled(); }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // The press ended without a release (a cancelled touch, a lost button, another press).
    virtual void OnPointerCancel(const PointerEvent&) {}

    // Expires with the handler, so a router never calls one that is gone.
    std::weak_ptr<void> LifeToken() const { return m_Life; }

private:
    std::shared_ptr<int> m_Life = std::make_shared<int>(0);
};

// A handler built from callbacks, for anything that is pulled around.
class Draggable : public PointerHandler {
public:
    std::function<void(const PointerEvent&)> Pressed;
    std::function<void(const PointerEvent&)> Dragged;
    // Also after a cancel, with Over false: the object is let go either way.
    std::function<void(const PointerEvent&)> Released;

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerCancel(const PointerEvent& e) override;
};

} // namespace Corvane::Engine
