#include "app/demo/DemoScene.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/driver/FrameLoop.h"
#include "engine/core/input/Screen.h"
#include "engine/core/render/Graphics.h"
#include "engine/core/ui/Canvas.h"
#include "engine/core/ui/TextRasterizer.h"
#include "engine/sdl/SdlPlatform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace Corvane::Engine;

namespace {

class NullPlatform : public Platform {
public:
    explicit NullPlatform(glm::ivec2 size) : m_Size(size) {}
    bool PumpEvents() override { return true; }
    glm::ivec2 DrawableSize() const override { return m_Size; }
    void Present() override {}

private:
    glm::ivec2 m_Size;
};

void StartDemo(glm::ivec2 size)
{
    Time::Reset();
    SceneManager::Reset();
    Corvane::Tellar::App::Demo::RegisterDemoScenes();
    Screen::Set(size.x, size.y);
    SceneManager::LoadScene("Demo");
}

void RunFrames(benchmark::State& state, Platform& platform)
{
    FrameLoopOptions options;
    options.FixedDtMs = 16.0;
    FrameLoop loop(platform, std::move(options));
    // The first frames rasterize every text and fill the pools.
    for (int i = 0; i < 5; ++i) {
        loop.Step();
    }
    for (auto _ : state) {
        loop.Step();
    }
}

// Update, layout, every camera and the finish of the GL work, offscreen.
void BM_DemoFrameHeadlessGl(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Resources::SetCurrent(std::make_shared<FileResources>(TELLAR_BENCH_ASSETS));
    Sdl::PlatformOptions options;
    options.Width = static_cast<int>(state.range(0));
    options.Height = static_cast<int>(state.range(1));
    options.Headless = true;
    std::string error;
    auto platform = Sdl::SdlPlatform::Create(options, error);
    if (!platform) {
        state.SkipWithError(error.c_str());
        return;
    }
    StartDemo(platform->DrawableSize());
    RunFrames(state, *platform);
    SceneManager::Reset();
}
BENCHMARK(BM_DemoFrameHeadlessGl)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The same frame with nothing drawn: the scene, widgets and layout alone.
void BM_DemoFrameNullBackEnd(benchmark::State& state)
{
    Graphics::SetCurrent(nullptr);
    TextRasterizer::SetCurrent(nullptr);
    Resources::SetCurrent(std::make_shared<FileResources>(TELLAR_BENCH_ASSETS));
    NullPlatform platform({540, 960});
    StartDemo({540, 960});
    RunFrames(state, platform);
    SceneManager::Reset();
}
BENCHMARK(BM_DemoFrameNullBackEnd)->Unit(benchmark::kMicrosecond);

// The layout pass alone (groups and fitters, widths then heights) over the test scene.
void BM_DemoLayoutPass(benchmark::State& state)
{
    Graphics::SetCurrent(nullptr);
    TextRasterizer::SetCurrent(nullptr);
    Resources::SetCurrent(std::make_shared<FileResources>(TELLAR_BENCH_ASSETS));
    StartDemo({540, 960});
    Scene& scene = *SceneManager::ActiveScene();
    for (auto _ : state) {
        Canvas::ForceUpdateCanvases(scene);
    }
    SceneManager::Reset();
}
BENCHMARK(BM_DemoLayoutPass)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
