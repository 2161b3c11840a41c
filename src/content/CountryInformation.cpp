#include "content/CountryInformation.h"

#include "content/LocalizedStrings.h"

namespace Corvane::Tellar::Objects {

const std::string CountryInformation::AfricaId = "Africa";
const std::string CountryInformation::AsiaId = "Asia";
const std::string CountryInformation::AustraliaId = "Australia";
const std::string CountryInformation::EuropeId = "Europe";
const std::string CountryInformation::NorthAmericaId = "NorthAmerica";
const std::string CountryInformation::SouthAmericaId = "SouthAmerica";

const std::vector<std::string>& CountryInformation::ContinentIds()
{
    static const std::vector<std::string> ids = {AfricaId, AsiaId, AustraliaId, EuropeId, NorthAmericaId, SouthAmericaId};
    return ids;
}

std::string CountryInformation::ConvertIntToString(std::int32_t value, Language language)
{
    if (value >= 1'000'000) {
        return std::to_string(value / 1'000'000) + " " + LocalizedStrings::Instance().GetTranslation("ui.text.million", language);
    }
    // Italian says "mille" for one thousand, never "1 mila".
    if (language == Language::Italian && value >= 1'000 && value < 2'000) {
        return "mille";
    }
    if (value >= 1'000) {
        return std::to_string(value / 1'000) + " " + LocalizedStrings::Instance().GetTranslation("ui.text.thousand", language);
    }
    return std::to_string(value);
}

} // namespace Corvane::Tellar::Objects
