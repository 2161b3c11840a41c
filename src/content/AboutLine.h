#pragma once
#include "content/Enums.h"

#include <string>

namespace Corvane::Tellar {

// The About line of the options screen: the game, its version, its licence and where
// the notices of the libraries it uses are, in `language`.
std::string AboutLine(Objects::Language language);

} // namespace Corvane::Tellar
