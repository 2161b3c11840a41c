#include "content/AboutLine.h"

#include "TellarVersion.h"
#include "content/LocalizedStrings.h"

namespace Corvane::Tellar {

namespace {
constexpr const char* kGameName = "Tellarion";
constexpr const char* kNoticesFile = "THIRD-PARTY.md";
constexpr const char* kSeparator = " \u00b7 ";
} // namespace

std::string AboutLine(Objects::Language language)
{
    const auto& strings = LocalizedStrings::Instance();
    return std::string(kGameName) + kSeparator + strings.GetTranslation("ui.text.version", language) + " " + TELLAR_VERSION + kSeparator
           + strings.GetTranslation("ui.text.license", language) + kSeparator + strings.GetTranslation("ui.text.notices", language) + " " + kNoticesFile;
}

} // namespace Corvane::Tellar
