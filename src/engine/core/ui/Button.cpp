#include "engine/core/ui/Button.h"

#include "engine/core/ui/Graphic.h"

namespace Corvane::Engine {

Graphic* Button::Target()
{
    if (TargetGraphic == nullptr) {
        TargetGraphic = gameObject().GetComponent<Graphic>();
    }
    return TargetGraphic;
}

void Button::Awake() { ApplyLook(); }

void Button::Update() { ApplyLook(); }

void Button::SetInteractable(bool interactable)
{
    m_Interactable = interactable;
    if (!interactable) {
        m_Pressed = false;
    }
    ApplyLook();
}

void Button::SetPressed(bool pressed)
{
    m_Pressed = pressed && m_Interactable;
    ApplyLook();
}

void Button::OnPointerDown(const PointerEvent&) { SetPressed(true); }

void Button::OnPointerUp(const PointerEvent& e)
{
    SetPressed(false);
    if (e.Over) {
        Click();
    }
}

void Button::OnPointerCancel(const PointerEvent&) { SetPressed(false); }

void Button::Click()
{
    if (!m_Interactable || !IsActiveAndEnabled()) {
        return;
    }
    // A listener may add or remove listeners: call a copy.
    const auto listeners = m_Listeners;
    for (const auto& listener : listeners) {
        listener();
    }
}

void Button::ApplyLook()
{
    if (Graphic* g = Target()) {
        g->SetStateTint(!m_Interactable ? DisabledColor : m_Pressed ? PressedColor : NormalColor);
    }
}

} // namespace Corvane::Engine
