#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace Corvane::Engine {

// The player's data folder: --data-dir, else $XDG_DATA_HOME/NAME, else ~/.local/share/NAME.
std::filesystem::path ResolveDataFolder(std::string_view name, const std::optional<std::filesystem::path>& overridePath);

} // namespace Corvane::Engine
