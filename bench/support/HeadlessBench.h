#pragma once
// What the headless GL benchmarks share: a window offscreen on the real back end, and
// the empty frame every figure is measured against.
#include "engine/core/Resources.h"
#include "engine/core/Texture.h"
#include "engine/core/driver/FrameLoop.h"
#include "engine/core/render/Graphics.h"
#include "engine/sdl/SdlPlatform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace Corvane::Engine::Bench {

using Steady = std::chrono::steady_clock;

// A window of the benchmark's size (its two arguments), offscreen; skips the benchmark when GL does not start.
inline std::unique_ptr<Sdl::SdlPlatform> HeadlessPlatform(benchmark::State& state)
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
    }
    return platform;
}

// The least a frame can cost: the display cleared, one textured quad over all of
// it, the work finished and presented.
class EmptyFrame {
public:
    explicit EmptyFrame(Platform& platform) : m_Platform(platform), m_Size(platform.DrawableSize())
    {
        PixelImage picture;
        // A small picture stretched over the screen: the fill, not the texture fetches, is the cost.
        picture.Width = 64;
        picture.Height = 64;
        picture.Rgba.resize(static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height) * 4);
        for (std::size_t i = 0; i < picture.Rgba.size(); ++i) {
            picture.Rgba[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : (i * 7) % 251);
        }
        m_Texture = Texture2D::Create(picture);
        m_Vertices = {Vertex{{-1, -1, 0}, {0, 0}, glm::vec4(1)}, Vertex{{-1, 1, 0}, {0, 1}, glm::vec4(1)}, Vertex{{1, 1, 0}, {1, 1}, glm::vec4(1)},
                      Vertex{{1, -1, 0}, {1, 0}, glm::vec4(1)}};
    }

    double Step()
    {
        const auto start = Steady::now();
        Graphics& g = Graphics::Current();
        g.BeginPass(nullptr, PixelRect{0, 0, m_Size.x, m_Size.y});
        g.Clear(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        DrawState state;
        state.Shader = ShaderKind::UiDefault;
        state.MainTexture = m_Texture.get();
        g.Draw(m_Vertices, m_Indices, state);
        g.EndPass();
        m_Platform.Present();
        return std::chrono::duration<double>(Steady::now() - start).count();
    }

private:
    Platform& m_Platform;
    glm::ivec2 m_Size;
    std::shared_ptr<Texture2D> m_Texture;
    std::vector<Vertex> m_Vertices;
    std::vector<std::uint32_t> m_Indices{0, 1, 2, 0, 2, 3};
};

// Prints every figure as a multiple of the empty frame of the same size (the run named
// BM_EmptyFrame with the same two size arguments), after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred) {
                m_Times[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const std::regex size("/[0-9]+/[0-9]+");
        std::map<std::string, double> empties;
        for (const auto& [name, time] : m_Times) {
            std::smatch m;
            if (name.rfind("BM_EmptyFrame", 0) == 0 && std::regex_search(name, m, size)) {
                empties[m.str()] = time;
            }
        }
        for (const auto& [name, time] : m_Times) {
            std::smatch m;
            if (name.rfind("BM_EmptyFrame", 0) == 0 || !std::regex_search(name, m, size)) {
                continue;
            }
            if (const auto empty = empties.find(m.str()); empty != empties.end() && empty->second > 0.0) {
                std::printf("%s: %.2f x the empty frame\n", name.c_str(), time / empty->second);
            }
        }
    }

private:
    std::map<std::string, double> m_Times;
};

// A benchmark program's main: the benchmarks, then their ratios to the empty frame.
inline int RunWithRatios(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace Corvane::Engine::Bench
