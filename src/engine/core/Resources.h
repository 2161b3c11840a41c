#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Engine {

// Shipped assets by resource name. A text resource N is the file N.txt, an image or
// raw-bytes resource N is N.png, both below the assets folder; a name that would
// leave that folder is refused.
class Resources {
public:
    virtual ~Resources() = default;

    std::optional<std::string> LoadText(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name) const;
    // A file by its relative path with extension ("fonts/NotoSans-Regular.ttf"), same checks.
    std::optional<std::vector<std::uint8_t>> LoadFile(std::string_view relativePath) const;

    // Names are relative, with '/' between folders; no "..", no absolute paths, no backslashes.
    static bool IsSafeName(std::string_view name);

    static Resources& Current();
    static void SetCurrent(std::shared_ptr<Resources> resources);

protected:
    // Reads the file at a checked relative path; nullopt when missing.
    virtual std::optional<std::string> ReadFile(const std::string& relativePath) const = 0;
};

// Only regular files are read, up to MaxResourceBytes, and a symbolic link must
// resolve inside the root; anything else is refused with an error line.
class FileResources : public Resources {
public:
    static constexpr std::int64_t MaxResourceBytes = 64LL * 1024 * 1024;

    explicit FileResources(std::filesystem::path root);
    const std::filesystem::path& Root() const { return m_Root; }

    // The assets folder the game was built with, or the one beside the executable.
    static std::filesystem::path DefaultRoot();

protected:
    std::optional<std::string> ReadFile(const std::string& relativePath) const override;

private:
    std::filesystem::path m_Root;
};

// Files held in memory, keyed by relative path ("flags.txt"): the test double.
class MemoryResources : public Resources {
public:
    void Add(const std::string& relativePath, std::string contents) { m_Files[relativePath] = std::move(contents); }

protected:
    std::optional<std::string> ReadFile(const std::string& relativePath) const override;

private:
    std::map<std::string, std::string> m_Files;
};

} // namespace Corvane::Engine
