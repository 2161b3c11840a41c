#include "content/LocalizedStrings.h"

#include "content/TextUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <memory>

namespace Corvane::Tellar {
namespace {
std::unique_ptr<LocalizedStrings>& Slot()
{
    static std::unique_ptr<LocalizedStrings> instance;
    return instance;
}
} // namespace

LocalizedStrings::LocalizedStrings()
{
    const auto text = Engine::Resources::Current().LoadText("translation");
    if (!text) {
        Engine::Log::Error("Cannot load the file with translations.");
        return;
    }
    ParseTable(*text, m_Translations);
}

LocalizedStrings& LocalizedStrings::Instance()
{
    auto& slot = Slot();
    if (!slot) {
        slot.reset(new LocalizedStrings());
    }
    return *slot;
}

void LocalizedStrings::Reset() { Slot().reset(); }

void LocalizedStrings::ParseTable(std::string_view text, TranslationTable& into)
{
    // Editors differ: a line ends at CR LF, LF or CR alike.
    for (const std::string_view piece : TextUtil::SplitLines(TextUtil::StripBom(text))) {
        const auto fields = TextUtil::Split(piece, ';');
        if (fields.size() < 2) {
            continue;
        }
        std::map<Objects::Language, std::string> texts;
        for (std::size_t k = 1; k < fields.size(); ++k) {
            texts[static_cast<Objects::Language>(k)] = std::string(fields[k]);
        }
        into.InsertOrAssign(std::string(fields[0]), std::move(texts));
    }
}

std::string LocalizedStrings::GetTranslation(const std::string& id, Objects::Language language) const
{
    if (const auto* texts = m_Translations.Find(id)) {
        const auto it = texts->find(language);
        if (it != texts->end()) {
            return it->second;
        }
    }
    Engine::Log::Info("There is no key: " + id + " and language: " + Objects::LanguageName(language) + " in translation dictionary!");
    return std::string();
}

} // namespace Corvane::Tellar
