#include "content/Enums.h"

namespace Corvane::Tellar::Objects {
namespace {

struct LanguageRow {
    Language Value;
    std::string_view Name;
    std::string_view Code;
    std::string_view Locale;
};

constexpr std::array<LanguageRow, 7> kLanguages = {{
    {Language::English, "English", "EN", "en-US"},
    {Language::Polish, "Polish", "PL", "pl-PL"},
    {Language::Spanish, "Spanish", "ES", "es-ES"},
    {Language::Italian, "Italian", "IT", "it-IT"},
    {Language::German, "German", "DE", "de-DE"},
    {Language::French, "French", "FR", "fr-FR"},
    {Language::Hindi, "Hindi", "HI", "hi-IN"},
}};

constexpr std::array<std::string_view, 6> kModeNames = {"Countries",         "Capitals", "Shapes", "CountriesLearningMode", "CapitalsLearningMode",
                                                        "ShapesLearningMode"};

constexpr std::array<std::string_view, 9> kStageNames = {"MainMenu",          "Options",    "PauseMenu",    "Game",        "LearningMode",
                                                         "LearningModeParts", "Transition", "Achievements", "Leaderboards"};

const LanguageRow* Row(Language language) { return IsLanguage(language) ? &kLanguages[static_cast<std::size_t>(language) - 1] : nullptr; }

} // namespace

std::string GameModeName(GameMode mode)
{
    const auto v = static_cast<std::int32_t>(mode);
    return v >= 0 && v < 6 ? std::string(kModeNames[static_cast<std::size_t>(v)]) : std::to_string(v);
}

std::optional<GameMode> ParseGameMode(std::string_view name)
{
    for (std::size_t i = 0; i < kModeNames.size(); ++i) {
        if (kModeNames[i] == name) {
            return static_cast<GameMode>(i);
        }
    }
    return std::nullopt;
}

std::string GameStageName(GameStage stage)
{
    const auto v = static_cast<std::int32_t>(stage);
    return v >= 0 && v < static_cast<std::int32_t>(kStageNames.size()) ? std::string(kStageNames[static_cast<std::size_t>(v)]) : std::to_string(v);
}

std::string LanguageName(Language language)
{
    const LanguageRow* row = Row(language);
    return row ? std::string(row->Name) : std::to_string(static_cast<std::int32_t>(language));
}

std::string_view LanguageCode(Language language)
{
    const LanguageRow* row = Row(language);
    return row ? row->Code : std::string_view();
}

std::optional<Language> LanguageFromCode(std::string_view code)
{
    for (const LanguageRow& row : kLanguages) {
        if (row.Code == code) {
            return row.Value;
        }
    }
    return std::nullopt;
}

std::string_view LanguageLocale(Language language)
{
    const LanguageRow* row = Row(language);
    return row ? row->Locale : std::string_view();
}

} // namespace Corvane::Tellar::Objects
