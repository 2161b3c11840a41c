#include "app/DumpContent.h"

#include "content/EmbeddedResources.h"
#include "content/LocalizedStrings.h"
#include "content/TextUtil.h"

#include <string>

namespace Corvane::Tellar::App {
namespace {

using Objects::Language;
using TextUtil::JsonQuote;

std::string Key(Language language)
{
    const auto code = Objects::LanguageCode(language);
    return code.empty() ? std::to_string(static_cast<int>(language)) : std::string(code);
}

std::string StringList(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += (i ? ", " : "") + JsonQuote(items[i]);
    }
    return out + "]";
}

std::string TextMap(const std::map<Language, std::string>& texts)
{
    std::string out = "{";
    bool first = true;
    for (const auto& [language, text] : texts) {
        out += (first ? "" : ", ") + JsonQuote(Key(language)) + ": " + JsonQuote(text);
        first = false;
    }
    return out + "}";
}

std::string ListMap(const std::map<Language, std::vector<std::string>>& lists)
{
    std::string out = "{";
    bool first = true;
    for (const auto& [language, items] : lists) {
        out += (first ? "" : ", ") + JsonQuote(Key(language)) + ": " + StringList(items);
        first = false;
    }
    return out + "}";
}

} // namespace

void DumpContent(std::ostream& out)
{
    for (const auto& [id, country] : EmbeddedResources::Instance().CountriesInformation()) {
        const Objects::CountryInformation& c = *country;
        out << "{\"Id\": " << JsonQuote(c.Id) << ", \"Population\": " << c.Population << ", \"Area\": " << c.Area << ", \"HighestPoint\": " << c.HighestPoint
            << ", \"CapitalPopulation\": " << c.CapitalPopulation << ", \"DifficultyLevel\": " << c.DifficultyLevel
            << ", \"FlagFile\": " << JsonQuote(c.FlagFile) << ", \"Continent\": " << JsonQuote(c.Continent) << ", \"Names\": " << TextMap(c.Names)
            << ", \"CapitalNames\": " << TextMap(c.CapitalNames) << ", \"HighestPoints\": " << TextMap(c.HighestPoints) << ", \"Facts\": " << ListMap(c.Facts)
            << ", \"CapitalsFacts\": " << ListMap(c.CapitalsFacts) << ", \"Neighbours\": " << StringList(c.Neighbours)
            << ", \"ExcludedCountries\": " << StringList(c.ExcludedCountries) << ", \"ForcedCountries\": " << StringList(c.ForcedCountries) << "}\n";
    }
    for (const auto& [id, texts] : LocalizedStrings::Instance().Translations()) {
        out << "{\"TranslationId\": " << JsonQuote(id);
        for (const auto& [language, text] : texts) {
            out << ", " << JsonQuote(Key(language)) << ": " << JsonQuote(text);
        }
        out << "}\n";
    }
}

} // namespace Corvane::Tellar::App
