#pragma once

#include "content/EmbeddedResources.h"
#include "content/Enums.h"
#include "content/LocalizedStrings.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Tools {

// Figures of a second source for one country (tools/content/second-sources.tsv).
struct SecondSource {
    double AtlasKm2 = 0;   // the whole territory in the 10 m atlas
    double DrawnKm2 = 0;   // the part the outline picture draws
    double Population = 0; // 0 where that table has none
};
using SecondSources = std::map<std::string, SecondSource>;

// Differences accepted in overrides.json: id -> check name -> the stated reason.
using Acceptances = std::map<std::string, std::map<std::string, std::string>>;

struct Tolerances {
    double Area = 0.10;
    double Population = 0.15;
};

// The names of the checks an acceptance may name.
inline constexpr std::string_view AcceptableChecks[] = {"area", "population", "capitalPopulation", "factNumbers", "factFields"};

SecondSources ParseSecondSources(std::string_view tsv, std::vector<std::string>& problems);
// The "_accept" objects of the overrides; a reason must be a non-empty text.
Acceptances ParseAcceptances(std::string_view overridesJson, std::vector<std::string>& problems);

// The numbers written with digits in a text, read with the language's separators
// ("7,570.5" in English, "7.570,5" in German and Italian, "7 570,5" in French and Polish).
std::vector<double> NumbersInText(std::string_view text, Tellar::Objects::Language language);

// Every number of the database against the second sources and against the facts that state
// it; each difference is a problem unless an acceptance names it, and an acceptance that
// no difference needs is a problem too.
std::vector<std::string> CrossCheckNumbers(const Tellar::CountryMap& countries, const SecondSources& sources, const Acceptances& accepted,
                                           const Tolerances& tolerances = {});

// The identifiers and English texts listed in docs/translation-ids.md against the table.
std::vector<std::string> CompareTranslationIds(std::string_view doc, const Tellar::TranslationTable& table);

} // namespace Corvane::Tools
