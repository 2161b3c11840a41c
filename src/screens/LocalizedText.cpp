#include "screens/LocalizedText.h"

#include "content/LocalizedStrings.h"
#include "engine/core/ui/Text.h"
#include "events/EventManager.h"

namespace Corvane::Tellar::GFX {
using Events::EventManager;

void LocalizedText::Awake()
{
    EventManager::LanguageChanged.Subscribe<&LocalizedText::LanguageChanged>(this);
    m_Subscribed = true;
}

// The bus holds a plain pointer to this component: it must not outlive it.
LocalizedText::~LocalizedText()
{
    if (m_Subscribed) {
        EventManager::LanguageChanged.Unsubscribe<&LocalizedText::LanguageChanged>(this);
    }
}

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
