// World matrices of a deep canvas: read every frame, still or with its root moving.
#include "engine/core/Scene.h"
#include "engine/core/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Corvane::Engine;

namespace {

// A canvas of `depth` nested panels, each holding a few leaves: 1 + depth * 5 elements.
std::vector<RectTransform*> BuildDeepCanvas(Scene& scene, int depth)
{
    std::vector<RectTransform*> all;
    RectTransform* parent = &EnsureRectTransform(scene.CreateGameObject("Canvas"));
    parent->SizeDelta = {1080.0f, 1920.0f};
    all.push_back(parent);
    for (int level = 0; level < depth; ++level) {
        for (int leaf = 0; leaf < 4; ++leaf) {
            // The cast is to a reference, so a transform of another type throws std::bad_cast
            // instead of storing a null pointer.
            all.push_back(&dynamic_cast<RectTransform&>(
                CreateUiObject(scene, "Leaf", parent, {0.5f, 1.0f}, {0.0f, -40.0f * static_cast<float>(leaf)}, {200.0f, 30.0f}).transform()));
        }
        RectTransform* panel = &EnsureRectTransform(scene.CreateGameObject("Panel", parent));
        panel->AnchorMin = {0.0f, 0.0f};
        panel->AnchorMax = {1.0f, 1.0f};
        panel->SizeDelta = {-20.0f, -20.0f};
        all.push_back(panel);
        // The next level hangs under this panel, which makes one chain of panels; parents
        // therefore precede their children in the list.
        parent = panel;
    }
    return all;
}

void ReadAll(const std::vector<RectTransform*>& all)
{
    // DoNotOptimize keeps the compiler from dropping a matrix nobody uses.
    for (const RectTransform* t : all) {
        benchmark::DoNotOptimize(t->LocalToWorldMatrix());
    }
}

void BM_DeepCanvasStill(benchmark::State& state)
{
    Scene scene;
    // Built before the timed loop, so construction isn't measured; the pointers are valid only
    // while the scene lives.
    const auto all = BuildDeepCanvas(scene, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ReadAll(all);
    }
    // Counts matrix reads, not passes: depth 4 reads 21 per iteration and depth 16 reads 81, so
    // the item rates compare.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(all.size()));
}
BENCHMARK(BM_DeepCanvasStill)->Arg(4)->Arg(16);

void BM_DeepCanvasRootMoving(benchmark::State& state)
{
    Scene scene;
    const auto all = BuildDeepCanvas(scene, static_cast<int>(state.range(0)));
    float x = 0.0f;
    for (auto _ : state) {
        // A new value each pass, so the root really moves before every read.
        x += 1.0f;
        // The front element is the canvas, ancestor of all the others.
        all.front()->LocalPosition = {x, 0.0f, 0.0f};
        ReadAll(all);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(all.size()));
}
BENCHMARK(BM_DeepCanvasRootMoving)->Arg(4)->Arg(16);

} // namespace

BENCHMARK_MAIN();
