#include "platform/DataFolder.h"

#include <cstdlib>
#include <string>

namespace Corvane::Engine {

std::filesystem::path ResolveDataFolder(std::string_view name, const std::optional<std::filesystem::path>& overridePath)
{
    if (overridePath && !overridePath->empty()) {
        return *overridePath;
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / name;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / name;
    }
    return std::filesystem::current_path() / (std::string(name) + "-data");
}

} // namespace Corvane::Engine
