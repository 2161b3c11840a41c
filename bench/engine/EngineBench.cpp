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
#include "support/HeadlessBench.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <utility>

using namespace Corvane::Engine;
using namespace Corvane::Engine::Bench;

// Software GL on a shared machine makes absolute times noisy: every figure is also
// printed as a multiple of the empty frame (clear plus one full-screen textured
// quad, presented) of the same size, measured in the same run.
namespace {

using Size = std::pair<int, int>;

// CPU seconds of every thread of the process, the renderer's included: the work a
// frame takes, which a busy machine stretches less than the wall time.
double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The mean empty frame of each size measured so far in this run, in seconds.
std::map<Size, double>& EmptyFrames()
{
    static std::map<Size, double> means;
    return means;
}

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

void StopDemo() { SceneManager::Reset(); }

FrameLoop WarmLoop(Platform& platform)
{
    FrameLoopOptions options;
    options.FixedDtMs = 16.0;
    FrameLoop loop(platform, std::move(options));
    // The first frames rasterize every text and fill the pools.
    for (int i = 0; i < 5; ++i) {
        loop.Step();
    }
    return loop;
}

void BM_EmptyFrame(benchmark::State& state)
{
    auto platform = HeadlessPlatform(state);
    if (!platform) {
        return;
    }
    EmptyFrame empty(*platform);
    for (int i = 0; i < 5; ++i) {
        empty.Step();
    }
    double total = 0.0;
    for (auto _ : state) {
        const double seconds = empty.Step();
        total += seconds;
        state.SetIterationTime(seconds);
    }
    EmptyFrames()[{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))}] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EmptyFrame)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Unit(benchmark::kMillisecond);

// Update, layout, every camera and the finish of the GL work, offscreen. Each
// iteration also times an empty frame, so the ratio holds under a changing load.
void BM_DemoFrameHeadlessGl(benchmark::State& state)
{
    auto platform = HeadlessPlatform(state);
    if (!platform) {
        return;
    }
    EmptyFrame empty(*platform);
    StartDemo(platform->DrawableSize());
    FrameLoop loop = WarmLoop(*platform);
    double demoTotal = 0.0;
    double emptyTotal = 0.0;
    double demoWork = 0.0;
    double emptyWork = 0.0;
    for (auto _ : state) {
        const double cpu0 = ProcessCpuSeconds();
        const auto start = Steady::now();
        loop.Step();
        const double seconds = std::chrono::duration<double>(Steady::now() - start).count();
        const double cpu1 = ProcessCpuSeconds();
        demoTotal += seconds;
        demoWork += cpu1 - cpu0;
        state.SetIterationTime(seconds);
        emptyTotal += empty.Step();
        emptyWork += ProcessCpuSeconds() - cpu1;
    }
    state.counters["empty_ms"] = emptyTotal * 1000.0 / static_cast<double>(state.iterations());
    state.counters["x_empty"] = emptyTotal > 0.0 ? demoTotal / emptyTotal : 0.0;
    state.counters["work_x_empty"] = emptyWork > 0.0 ? demoWork / emptyWork : 0.0;
    state.counters["work_ms"] = demoWork * 1000.0 / static_cast<double>(state.iterations());
    state.counters["empty_work_ms"] = emptyWork * 1000.0 / static_cast<double>(state.iterations());
    StopDemo();
}
BENCHMARK(BM_DemoFrameHeadlessGl)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Unit(benchmark::kMillisecond);

// The same frame with nothing drawn: the scene, widgets and layout alone, beside
// the empty GL frame of the same size from earlier in this run.
void BM_DemoFrameNullBackEnd(benchmark::State& state)
{
    Graphics::SetCurrent(nullptr);
    TextRasterizer::SetCurrent(nullptr);
    Resources::SetCurrent(std::make_shared<FileResources>(TELLAR_BENCH_ASSETS));
    NullPlatform platform({540, 960});
    StartDemo({540, 960});
    FrameLoop loop = WarmLoop(platform);
    const auto start = Steady::now();
    for (auto _ : state) {
        loop.Step();
    }
    const double mean = std::chrono::duration<double>(Steady::now() - start).count() / static_cast<double>(state.iterations());
    if (const auto found = EmptyFrames().find({540, 960}); found != EmptyFrames().end() && found->second > 0.0) {
        // Far below one empty frame: in per cent of it.
        state.counters["pct_empty"] = 100.0 * mean / found->second;
    }
    StopDemo();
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
