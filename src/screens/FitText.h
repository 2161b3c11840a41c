#pragma once
// Labels whose text changes with the language, but whose box does not: the text
// shrinks until it fits the box instead of running out of it.
#include "engine/core/Scene.h"

#include <glm/glm.hpp>

#include <string>

namespace Corvane::Engine {
class Text;
}

namespace Corvane::Tellar::GFX {

// Sets the largest font size from `largest` down to `smallest` at which the text fits
// its rectangle: its lines in the height and, when it does not wrap, its width.
void FitToBox(Engine::Text& text, int largest, int smallest);

// Fits the text on its object again whenever its text or its box changes, or a new
// style gives it another size (which becomes its largest).
class FitText : public Engine::Component {
public:
    FitText(int largest, int smallest) : m_Largest(largest), m_Smallest(smallest) {}

    // A label shown again may have been given its text while hidden.
    void OnEnable() override { Refit(); }
    void Update() override { Refit(); }
    // At once, for a text that is drawn before the next frame's update.
    void Refit();

    // Adds the component to the label, which keeps its present size as the largest.
    static FitText& Attach(Engine::Text& label, int smallest);

private:
    int m_Largest;
    int m_Smallest;
    std::string m_FittedText;
    glm::vec2 m_FittedBox{-1.0f};
    int m_FittedSize = 0;
};

} // namespace Corvane::Tellar::GFX
