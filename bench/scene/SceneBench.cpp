// The main scene as the player meets it, headless on the real GL back end, against the
// engine's empty frame of the same size in the same run: the main menu at rest, and the
// frames of the cube's turn between the main menu and the options.
#include "content/Enums.h"
#include "events/EventManager.h"
#include "support/HeadlessBench.h"
#include "support/MainSceneBench.h"

#include <benchmark/benchmark.h>

using namespace Corvane;
using namespace Corvane::Engine;
using namespace Corvane::Engine::Bench;
using Tellar::Objects::GameStage;

namespace {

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
    ScenePlayer player(*platform);
    if (!OpenMainMenu(*platform, player)) {
        state.SkipWithError(player.Error().c_str());
        return;
    }
    player.Start("frames 1000000000\n");
    for (auto _ : state) {
        state.SetIterationTime(player.Step().value_or(0.0));
    }
    CloseMainScene();
}
BENCHMARK(BM_MainMenu)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Unit(benchmark::kMillisecond);

// Only the frames in which the boxes turn are timed; between turns the next one is asked for.
void BM_CubeTurn(benchmark::State& state)
{
    auto platform = HeadlessPlatform(state);
    if (!platform) {
        return;
    }
    ScenePlayer player(*platform);
    if (!OpenMainMenu(*platform, player)) {
        state.SkipWithError(player.Error().c_str());
        return;
    }
    player.Start("frames 1000000000\n");
    bool toOptions = true;
    for (auto _ : state) {
        while (!player.World().TransitionRunning().value_or(false)) {
            Tellar::Events::EventManager::NavigateTo.Invoke(
                Tellar::Events::MakeArgs<Tellar::Events::NavigationEventArgs>(toOptions ? GameStage::Options : GameStage::MainMenu));
            toOptions = !toOptions;
            player.Step();
        }
        state.SetIterationTime(player.Step().value_or(0.0));
    }
    CloseMainScene();
}
BENCHMARK(BM_CubeTurn)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunWithRatios(argc, argv); }
