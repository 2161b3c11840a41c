#include "GlTestSupport.h"

#include "app/demo/DemoScene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/driver/FrameLoop.h"
#include "engine/core/input/Input.h"
#include "engine/core/input/Screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Corvane::Engine;
using namespace Corvane::Engine::Testing;

namespace {

// The picture the loop reads back is the display; the test pumps no events.
class StillPlatform : public Platform {
public:
    bool PumpEvents() override { return true; }
    glm::ivec2 DrawableSize() const override { return {WindowWidth, WindowHeight}; }
    void Present() override {}
};

// Tolerant comparison: a pixel differs when a channel is off by more than the
// threshold; the pictures match while few enough pixels differ.
struct Diff {
    double DifferingFraction = 1.0;
    bool SameSize = false;
};

Diff Compare(const PixelImage& expected, const PixelImage& actual, int threshold)
{
    Diff d;
    d.SameSize = expected.Width == actual.Width && expected.Height == actual.Height;
    if (!d.SameSize || expected.Empty()) {
        return d;
    }
    long differing = 0;
    for (std::size_t i = 0; i < expected.Rgba.size(); i += 4) {
        for (int c = 0; c < 4; ++c) {
            if (std::abs(int(expected.Rgba[i + c]) - int(actual.Rgba[i + c])) > threshold) {
                ++differing;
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
    return PngCodec::Current()->Read(std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
}

const char* const DemoScript = R"(# The test scene as the goldens show it.
frames 3
shot demo_start
wait 1300
shot demo_faded_in
tap 540 1650
tap 900 1650
tap 900 1650
press 180 1650
frames 2
shot demo_pressed
release 180 1650
key back
tap 810 800
wait 700
shot demo_after_taps
)";

TEST(Golden, TheTestSceneLooksAsCommitted)
{
    ASSERT_TRUE(GlReady()) << GlError();
    const std::filesystem::path actualDir = TELLAR_GOLDEN_ACTUAL_DIR;
    const std::filesystem::path goldenDir = TELLAR_GOLDENS_DIR;
    std::filesystem::create_directories(actualDir);

    Time::Reset();
    Input::Reset();
    SceneManager::Reset();
    Corvane::Tellar::App::Demo::RegisterDemoScenes();
    Screen::Set(WindowWidth, WindowHeight);
    ASSERT_TRUE(SceneManager::LoadScene("Demo"));

    auto parsed = Driver::ParseScript(DemoScript, "golden");
    ASSERT_EQ(parsed.Error, "");
    FrameLoopOptions options;
    options.FixedDtMs = 16.0;
    options.Script.emplace(parsed.Commands);
    options.ShotsDir = actualDir;
    StillPlatform platform;
    FrameLoop loop(platform, std::move(options));
    EXPECT_EQ(loop.Run(), 0);
    SceneManager::Reset();

    const bool update = std::getenv("TELLAR_UPDATE_GOLDENS") != nullptr;
    for (const char* name : {"demo_start", "demo_faded_in", "demo_pressed", "demo_after_taps"}) {
        const auto actualFile = actualDir / (std::string(name) + ".png");
        const auto goldenFile = goldenDir / (std::string(name) + ".png");
        const PixelImage actual = ReadPng(actualFile);
        ASSERT_FALSE(actual.Empty()) << "no screenshot " << actualFile;
        if (update) {
            std::filesystem::copy_file(actualFile, goldenFile, std::filesystem::copy_options::overwrite_existing);
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(goldenFile)) << goldenFile << " is missing; look at " << actualFile
                                                         << " and run with TELLAR_UPDATE_GOLDENS=1 to take it";
        const Diff d = Compare(ReadPng(goldenFile), actual, 24);
        EXPECT_TRUE(d.SameSize) << name;
        EXPECT_LE(d.DifferingFraction, 0.002) << name << ": " << d.DifferingFraction * 100.0 << " % of the pixels differ; compare " << actualFile << " with "
                                              << goldenFile;
    }
}

TEST(Golden, TheToleranceCatchesAVisibleChangeButNotNoise)
{
    PixelImage a{100, 100, std::vector<std::uint8_t>(100 * 100 * 4, 100)};
    PixelImage noisy = a;
    for (std::size_t i = 0; i < noisy.Rgba.size(); i += 7) {
        noisy.Rgba[i] = 110;
    }
    EXPECT_EQ(Compare(a, noisy, 24).DifferingFraction, 0.0);
    PixelImage changed = a;
    // A 5 x 5 button that changed colour: 0.25 % of the picture.
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            changed.Rgba[(static_cast<std::size_t>(y) * 100 + x) * 4] = 200;
        }
    }
    EXPECT_GT(Compare(a, changed, 24).DifferingFraction, 0.002);
}

} // namespace
