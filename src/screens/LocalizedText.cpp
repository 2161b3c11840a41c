#include "screens/LocalizedText.h"

#include "content/LocalizedStrings.h"
#include "engine/core/ui/Text.h"
#include "events/EventManager.h"

namespace Corvane::Tellar::GFX {
using Events::EventManager;

// The subscription ends with the component.
void LocalizedText::Awake() { EventManager::LanguageChanged.Subscribe<&LocalizedText::LanguageChanged>(this); }

void LocalizedText::LanguageChanged(const Events::Ptr<Events::LanguageChangedEventArgs>& args)
{
    if (m_TranslationId.empty()) {
        return;
    }
    if (auto* label = gameObject().GetComponent<Engine::Text>()) {
        label->SetText(LocalizedStrings::Instance().GetTranslation(m_TranslationId, args->NewLanguage));
    }
}

void LocalizedText::Attach(Engine::Text& label, const std::string& translationId) { label.gameObject().AddComponent<LocalizedText>(translationId); }

} // namespace Corvane::Tellar::GFX
