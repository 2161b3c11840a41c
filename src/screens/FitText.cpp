#include "screens/FitText.h"

#include "engine/core/ui/RectTransform.h"
#include "engine/core/ui/Text.h"

#include <algorithm>

namespace Corvane::Tellar::GFX {

namespace {

bool Fits(Engine::Text& text, glm::vec2 box)
{
    // Half a unit of slack: the measure rounds to whole pixels.
    constexpr float slack = 0.5f;
    if (!text.Wrap && text.PreferredWidth() > box.x + slack) {
        return false;
    }
    return text.PreferredHeight() <= box.y + slack;
}

} // namespace

void FitToBox(Engine::Text& text, int largest, int smallest)
{
    const Engine::RectTransform* rect = text.rectTransform();
    if (rect == nullptr) {
        return;
    }
    const glm::vec2 box = rect->Size();
    text.FontSize = largest;
    if (text.GetText().empty() || Fits(text, box)) {
        return;
    }
    // The largest size that fits, found by halving: each try shapes the text once.
    int low = std::min(smallest, largest);
    int high = largest - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        text.FontSize = middle;
        if (Fits(text, box)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    text.FontSize = low;
}

void FitText::Refit()
{
    auto* text = gameObject().GetComponent<Engine::Text>();
    if (text == nullptr || text->rectTransform() == nullptr) {
        return;
    }
    const glm::vec2 box = text->rectTransform()->Size();
    if (m_FittedSize != 0 && text->FontSize != m_FittedSize) {
        // Restyled since: the style's size is the largest now.
        m_Largest = text->FontSize;
    } else if (text->GetText() == m_FittedText && box == m_FittedBox) {
        return;
    }
    FitToBox(*text, m_Largest, m_Smallest);
    m_FittedText = text->GetText();
    m_FittedBox = box;
    m_FittedSize = text->FontSize;
}

FitText& FitText::Attach(Engine::Text& label, int smallest) { return label.gameObject().AddComponent<FitText>(label.FontSize, smallest); }

} // namespace Corvane::Tellar::GFX
