/*
 * Starts one offscreen SDL platform for the whole test process and supplies the picture checks
 * that GL tests build on. A global gtest environment fills the file's static state before the
 * first test and releases the platform after the last; tests read that state through the
 * accessors. For goldens, a written PNG is decoded, compared pixel by pixel with the committed
 * one, and the result comes back as a message that is empty on success.
 */
#include "GlTestSupport.h"

#include "engine/core/Resources.h"
#include "engine/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace Corvane::Engine::Testing {
namespace {
// Written by the environment's SetUp, so the accessors mean nothing during static initialisation.
std::unique_ptr<Sdl::SdlPlatform> g_Platform;
std::string g_Error;
bool g_Ready = false;

class GlEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Run from an IDE the same way CTest runs it.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Resources::SetCurrent(std::make_shared<FileResources>(TELLAR_TEST_ASSETS));
        Sdl::PlatformOptions options;
        options.Width = WindowWidth;
        options.Height = WindowHeight;
        options.Headless = true;
        g_Platform = Sdl::SdlPlatform::Create(options, g_Error);
        g_Ready = g_Platform != nullptr;
    }
    // Releases the platform while the process is still running normally, not during static
    // destruction.
    void TearDown() override { g_Platform.reset(); }
};

// Registered during static initialisation, ahead of RUN_ALL_TESTS; gtest takes ownership and
// deletes the object.
[[maybe_unused]] ::testing::Environment* const g_Environment = ::testing::AddGlobalTestEnvironment(new GlEnvironment);
} // namespace

bool GlReady() { return g_Ready; }
Platform* TestPlatform() { return g_Platform.get(); }
const std::string& GlError() { return g_Error; }

Rgba PixelAt(const PixelImage& image, int x, int yFromTop)
{
    const std::uint8_t* p = image.At(x, yFromTop);
    return {p[0], p[1], p[2], p[3]};
}

// The tolerance is inclusive and alpha counts too: with 3, channel values 100 and 103 are near,
// 100 and 104 are not.
bool Near(Rgba a, Rgba b, int tolerance)
{
    return std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance && std::abs(a.B - b.B) <= tolerance && std::abs(a.A - b.A) <= tolerance;
}

Diff Compare(const PixelImage& expected, const PixelImage& actual, int threshold)
{
    Diff d;
    d.SameSize = expected.Width == actual.Width && expected.Height == actual.Height;
    // The early return leaves the fraction at its default 1.0, so two empty pictures count as
    // fully different, and the division below never sees zero pixels.
    if (!d.SameSize || expected.Empty()) {
        return d;
    }
    long differing = 0;
    for (std::size_t i = 0; i < expected.Rgba.size(); i += 4) {
        for (int c = 0; c < 4; ++c) {
            if (std::abs(int(expected.Rgba[i + c]) - int(actual.Rgba[i + c])) > threshold) {
                ++differing;
                // Counts a pixel once, however many of its channels are off.
                break;
            }
        }
    }
    d.DifferingFraction = static_cast<double>(differing) / static_cast<double>(expected.Rgba.size() / 4);
    return d;
}

PixelImage ReadPng(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string s = bytes.str();
    // The span only views s, so the string has to outlive the call.
    return PngCodec::Current()->Read(std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
}

std::string MatchGolden(const std::filesystem::path& actualFile, const std::filesystem::path& goldenDir)
{
    const auto goldenFile = goldenDir / actualFile.filename();
    const PixelImage actual = ReadPng(actualFile);
    if (actual.Empty()) {
        return "no screenshot " + actualFile.string();
    }
    // Comes after the empty check, so an unreadable shot cannot replace a golden, and before the
    // existence check, so a first golden can be taken.
    if (std::getenv("TELLAR_UPDATE_GOLDENS") != nullptr) {
        std::filesystem::copy_file(actualFile, goldenFile, std::filesystem::copy_options::overwrite_existing);
        return {};
    }
    if (!std::filesystem::exists(goldenFile)) {
        return goldenFile.string() + " is missing; look at " + actualFile.string() + " and run with TELLAR_UPDATE_GOLDENS=1 to take it";
    }
    const Diff d = Compare(ReadPng(goldenFile), actual, 24);
    if (!d.SameSize) {
        return actualFile.string() + " and " + goldenFile.string() + " differ in size";
    }
    // At 540 x 960 there are 518400 pixels: 1036 differing ones pass, 1037 fail.
    if (d.DifferingFraction > 0.002) {
        return std::to_string(d.DifferingFraction * 100.0) + " % of the pixels differ; compare " + actualFile.string() + " with " + goldenFile.string();
    }
    return {};
}

} // namespace Corvane::Engine::Testing
