#pragma once
#include "engine/core/Scene.h"
#include "events/EventArgs.h"

#include <string>

namespace Corvane::Engine {
class Text;
}

namespace Corvane::Tellar::GFX {

// Keeps the label on its object in the player's language: shows the translation of
// its id at every LanguageChanged. It sets nothing before the first announcement.
class LocalizedText : public Engine::Component {
public:
    explicit LocalizedText(std::string translationId = {}) : m_TranslationId(std::move(translationId)) {}

    void Awake() override;
    void LanguageChanged(const Events::Ptr<Events::LanguageChangedEventArgs>& args);
    const std::string& TranslationId() const { return m_TranslationId; }

    // The screen builder's translator: a label given an id gets one of these.
    static void Attach(Engine::Text& label, const std::string& translationId);

private:
    std::string m_TranslationId;
};

} // namespace Corvane::Tellar::GFX
