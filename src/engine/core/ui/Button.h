#pragma once
#include "engine/core/ui/PointerHandler.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace Corvane::Engine {

class Graphic;

// Reacts to taps routed by the pointer router: tints its target graphic while
// pressed or not interactable and calls its listeners on a click, a release over
// the button that took the press.
class Button : public PointerHandler {
public:
    // The graphic that shows the button's state; the image on its object if unset.
    Graphic* TargetGraphic = nullptr;
    glm::vec4 NormalColor{1.0f};
    glm::vec4 PressedColor{0.6f, 0.6f, 0.6f, 1.0f};
    glm::vec4 DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void Awake() override;
    void Update() override;

    bool TakesPointer() const override { return m_Interactable && Enabled(); }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerCancel(const PointerEvent& e) override;

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    bool IsPressed() const { return m_Pressed; }
    void SetPressed(bool pressed);

    void AddListener(std::function<void()> listener) { m_Listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_Listeners.clear(); }
    // Calls the listeners when interactable and active.
    void Click();

private:
    void ApplyLook();
    Graphic* Target();

    std::vector<std::function<void()>> m_Listeners;
    bool m_Interactable = true;
    bool m_Pressed = false;
};

} // namespace Corvane::Engine
