// The main scene as the player meets it, headless on the real GL back end, against the
// engine's empty frame of the same size in the same run: the main menu at rest, and the
// frames of the cube's turn between the main menu and the options.
#include "content/Enums.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/input/Screen.h"
#include "events/EventManager.h"
#include "scene/GameScenes.h"
#include "scene/GameScriptWorld.h"
#include "support/HeadlessBench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

using namespace Corvane;
using namespace Corvane::Engine;
using namespace Corvane::Engine::Bench;
using Tellar::Objects::GameStage;

namespace {

// The main menu reached through the loading scene, the logo and the landing, at 16 ms a frame.
std::unique_ptr<FrameLoop> OpenMainMenu(Platform& platform, Tellar::Scenes::GameScriptWorld& world)
{
    Time::Reset();
    SceneManager::Reset();
    Tellar::Scenes::RegisterGameScenes();
    Screen::Set(platform.DrawableSize().x, platform.DrawableSize().y);
    SceneManager::LoadScene(Tellar::Scenes::LoadingSceneName);
    FrameLoopOptions options;
    options.FixedDtMs = 16.0;
    auto loop = std::make_unique<FrameLoop>(platform, std::move(options));
    for (int i = 0; i < 2000 && (world.CurrentStage() != "MainMenu" || world.TransitionRunning().value_or(true)); ++i) {
        loop->Step();
    }
    return loop;
}

void Close()
{
    SceneManager::Reset();
    Tellar::Events::EventManager::ClearAllListeners();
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
    for (auto _ : state) {
        state.SetIterationTime(empty.Step());
    }
}
BENCHMARK(BM_EmptyFrame)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MainMenu(benchmark::State& state)
{
    auto platform = HeadlessPlatform(state);
    if (!platform) {
        return;
    }
    Tellar::Scenes::GameScriptWorld world;
    auto loop = OpenMainMenu(*platform, world);
    for (auto _ : state) {
        const auto start = Steady::now();
        loop->Step();
        state.SetIterationTime(std::chrono::duration<double>(Steady::now() - start).count());
    }
    loop.reset();
    Close();
}
BENCHMARK(BM_MainMenu)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Unit(benchmark::kMillisecond);

// Only the frames in which the boxes turn are timed; between turns the next one is asked for.
void BM_CubeTurn(benchmark::State& state)
{
    auto platform = HeadlessPlatform(state);
    if (!platform) {
        return;
    }
    Tellar::Scenes::GameScriptWorld world;
    auto loop = OpenMainMenu(*platform, world);
    bool toOptions = true;
    for (auto _ : state) {
        while (!world.TransitionRunning().value_or(false)) {
            Tellar::Events::EventManager::NavigateTo.Invoke(
                Tellar::Events::MakeArgs<Tellar::Events::NavigationEventArgs>(toOptions ? GameStage::Options : GameStage::MainMenu));
            toOptions = !toOptions;
            loop->Step();
        }
        const auto start = Steady::now();
        loop->Step();
        state.SetIterationTime(std::chrono::duration<double>(Steady::now() - start).count());
    }
    loop.reset();
    Close();
}
BENCHMARK(BM_CubeTurn)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunWithRatios(argc, argv); }
