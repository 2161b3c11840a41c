#include "engine/sdl/SdlImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ArtEntry {
    std::string Resource;
    int Width = 0;
    int Height = 0;
};

// The list of pictures the renderer makes, with their sizes: resource, drawing, width, height.
std::vector<ArtEntry> ReadManifest()
{
    std::ifstream in(TELLAR_ART_MANIFEST);
    std::vector<ArtEntry> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        ArtEntry e;
        std::string drawing;
        std::getline(fields, e.Resource, '\t');
        std::getline(fields, drawing, '\t');
        fields >> e.Width >> e.Height;
        entries.push_back(e);
    }
    return entries;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Art, EveryPictureExistsDecodesAndHasItsSize)
{
    const auto entries = ReadManifest();
    // The game asks for these by name; the list must not lose them.
    for (const char* needed : {"sky", "chain", "UI/logo", "UI/lamp", "UI/lamp-right", "UI/lamp-wrong", "UI/roller"}) {
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const ArtEntry& e) { return e.Resource == needed; })) << needed;
    }
    for (const ArtEntry& e : entries) {
        SCOPED_TRACE(e.Resource);
        const auto file = std::filesystem::path(TELLAR_TEST_ASSETS) / (e.Resource + ".png");
        ASSERT_TRUE(std::filesystem::exists(file));
        const auto bytes = ReadBytes(file);
        const auto image = Corvane::Engine::Sdl::DecodeImage(bytes);
        ASSERT_FALSE(image.Empty());
        EXPECT_EQ(image.Width, e.Width);
        EXPECT_EQ(image.Height, e.Height);
        // A failed drawing renders as an empty canvas.
        bool anyInk = false;
        for (std::size_t i = 3; i < image.Rgba.size() && !anyInk; i += 4) {
            anyInk = image.Rgba[i] > 0;
        }
        EXPECT_TRUE(anyInk);
    }
}

TEST(Art, BackgroundsAreOpaqueAndIconsStandOnNothing)
{
    const auto decode = [](const std::string& resource) {
        return Corvane::Engine::Sdl::DecodeImage(ReadBytes(std::filesystem::path(TELLAR_TEST_ASSETS) / (resource + ".png")));
    };
    for (const char* background : {"sky", "UI/landing"}) {
        const auto image = decode(background);
        ASSERT_FALSE(image.Empty()) << background;
        for (std::size_t i = 3; i < image.Rgba.size(); i += 4) {
            ASSERT_EQ(image.Rgba[i], 255) << background << " pixel " << i / 4;
        }
    }
    for (const char* icon : {"UI/speaker", "UI/sound-on", "UI/sound-off", "UI/back", "UI/settings", "UI/learning", "UI/leaderboards", "UI/achievements",
                             "UI/lamp", "UI/strike-flag-right", "UI/swipe-hand"}) {
        const auto image = decode(icon);
        ASSERT_FALSE(image.Empty()) << icon;
        EXPECT_EQ(image.At(0, 0)[3], 0) << icon;
        EXPECT_EQ(image.At(image.Width - 1, image.Height - 1)[3], 0) << icon;
    }
}

TEST(Art, TheBellIsAnOggStream)
{
    const auto bytes = ReadBytes(std::filesystem::path(TELLAR_TEST_ASSETS) / "Sounds" / "bell.ogg");
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "OggS");
}

} // namespace
