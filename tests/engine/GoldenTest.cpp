/*
 * Plays a fixed input script against the demo scene, writes screenshots on the way and holds them
 * against the goldens. A second test checks the comparison itself with made-up pictures, using the
 * same threshold of 24 and limit of 0.002 as the golden match.
 */
#include "GlTestSupport.h"

#include "app/demo/DemoScene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/driver/FrameLoop.h"
#include "engine/core/input/Input.h"
#include "engine/core/input/Screen.h"

#include <gtest/gtest.h>

#include <filesystem>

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

// A shot named here is compared only if the list at the end of the test names it too. The press
// stays down across two frames so that demo_pressed is taken before the release.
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

    // These classes keep static state, so whatever earlier tests left is cleared before the scene
    // loads.
    Time::Reset();
    Input::Reset();
    SceneManager::Reset();
    Corvane::Tellar::App::Demo::RegisterDemoScenes();
    Screen::Set(WindowWidth, WindowHeight);
    ASSERT_TRUE(SceneManager::LoadScene("Demo"));

    auto parsed = Driver::ParseScript(DemoScript, "golden");
    ASSERT_EQ(parsed.Error, "");
    FrameLoopOptions options;
    // A fixed step keeps scene time independent of machine speed, so shots fall at the same moment
    // of a fade on each run.
    options.FixedDtMs = 16.0;
    options.Script.emplace(parsed.Commands);
    options.ShotsDir = actualDir;
    StillPlatform platform;
    FrameLoop loop(platform, std::move(options));
    EXPECT_EQ(loop.Run(), 0);
    SceneManager::Reset();

    // EXPECT lets the remaining shots be compared after one fails.
    for (const char* name : {"demo_start", "demo_faded_in", "demo_pressed", "demo_after_taps"}) {
        EXPECT_EQ(MatchGolden(actualDir / (std::string(name) + ".png"), goldenDir), "") << name;
    }
}

TEST(Golden, TheToleranceCatchesAVisibleChangeButNotNoise)
{
    PixelImage a{100, 100, std::vector<std::uint8_t>(100 * 100 * 4, 100)};
    PixelImage noisy = a;
    // A step of 7 over 4-byte pixels lands on R, A, B and G in turn, so noise of 10 reaches all
    // channels.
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
    // 25 of 10000 pixels give 0.0025, just over the limit; a 4 x 4 patch would give 0.0016 and
    // pass.
    EXPECT_GT(Compare(a, changed, 24).DifferingFraction, 0.002);
}

} // namespace
