#pragma once
#include "engine/core/Scene.h"

namespace Corvane::Engine {

// Settings for a whole subtree of a canvas: fading a screen, or letting taps
// through it while it fades. Nested groups multiply their alphas.
class CanvasGroup : public Component {
public:
    // Multiplies the alpha of every graphic under it; at 0 nothing under it is drawn.
    float Alpha = 1.0f;
    // Off: taps pass through its graphics to whatever lies below.
    bool BlocksRaycasts = true;
    // Off: its graphics still catch taps, but no button under it reacts.
    bool Interactable = true;
};

// Clips the graphics under it (and its own) to its rectangle, as the screen sees it:
// for a rotated rectangle that is the box around it.
class RectMask : public Component {};

} // namespace Corvane::Engine
