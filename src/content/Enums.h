#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Tellar::Objects {

enum class GameMode : std::int32_t {
    Countries = 0,
    Capitals = 1,
    Shapes = 2,
    CountriesLearningMode = 3,
    CapitalsLearningMode = 4,
    ShapesLearningMode = 5,
};

enum class GameStage : std::int32_t {
    MainMenu = 0,
    Options = 1,
    PauseMenu = 2,
    Game = 3,
    LearningMode = 4,
    LearningModeParts = 5,
    Transition = 6,
    // The game's own screens of the game service's records.
    Achievements = 7,
    Leaderboards = 8,
};

enum class Language : std::int32_t {
    English = 1,
    Polish = 2,
    Spanish = 3,
    Italian = 4,
    German = 5,
    French = 6,
    Hindi = 7,
};

// The seven languages in their numeric order (the translation table's column order).
inline constexpr std::array<Language, 7> AllLanguages = {
    Language::English, Language::Polish, Language::Spanish, Language::Italian, Language::German, Language::French, Language::Hindi,
};

// Arcade: value taken as unsigned is at most 2; learning: value minus 3 taken as unsigned is at most 2.
constexpr bool IsArcadeMode(GameMode mode) { return static_cast<std::uint32_t>(mode) <= 2u; }
constexpr bool IsLearningMode(GameMode mode) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(mode) - 3) <= 2u; }
constexpr GameMode LearningModeOf(GameMode arcade) { return static_cast<GameMode>(static_cast<std::int32_t>(arcade) + 3); }
// The arcade kind of a learning mode (an arcade mode is returned as it is).
constexpr GameMode ArcadeModeOf(GameMode mode) { return IsLearningMode(mode) ? static_cast<GameMode>(static_cast<std::int32_t>(mode) - 3) : mode; }
// Outline pictures for the shapes kind, flags for the rest.
constexpr bool UsesShapes(GameMode mode) { return mode == GameMode::Shapes || mode == GameMode::ShapesLearningMode; }
constexpr bool IsLanguage(Language language) { return static_cast<std::int32_t>(language) >= 1 && static_cast<std::int32_t>(language) <= 7; }

// "Countries", "CapitalsLearningMode", ...; a value outside the enumeration is written as its number.
std::string GameModeName(GameMode mode);
std::optional<GameMode> ParseGameMode(std::string_view name);
std::string GameStageName(GameStage stage);
// "English", ...; a value outside the enumeration is written as its number.
std::string LanguageName(Language language);
// "EN" ... "HI"; empty for a value outside the enumeration.
std::string_view LanguageCode(Language language);
std::optional<Language> LanguageFromCode(std::string_view code);
// The text-to-speech locale: "en-US" ... "hi-IN".
std::string_view LanguageLocale(Language language);

} // namespace Corvane::Tellar::Objects
