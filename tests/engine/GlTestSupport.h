#pragma once
#include "engine/core/driver/FrameLoop.h"
#include "engine/core/render/Graphics.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace Corvane::Engine::Testing {

// The window of the GL tests: 540 x 960, offscreen. Set up once per process.
constexpr int WindowWidth = 540;
constexpr int WindowHeight = 960;
bool GlReady();
// The window's platform, to feed it events; nullptr when GL did not start.
Platform* TestPlatform();
const std::string& GlError();

struct Rgba {
    int R;
    int G;
    int B;
    int A;
    bool operator==(const Rgba&) const = default;
};

Rgba PixelAt(const PixelImage& image, int x, int yFromTop);
bool Near(Rgba a, Rgba b, int tolerance = 3);

// Tolerant comparison: a pixel differs when a channel is off by more than the
// threshold; the pictures match while few enough pixels differ.
struct Diff {
    double DifferingFraction = 1.0;
    bool SameSize = false;
};
Diff Compare(const PixelImage& expected, const PixelImage& actual, int threshold);
PixelImage ReadPng(const std::filesystem::path& file);

// Compares a written screenshot with the committed golden of its name, or takes it as
// the new golden when TELLAR_UPDATE_GOLDENS is set. Empty when they match; otherwise
// what went wrong and which files to look at.
std::string MatchGolden(const std::filesystem::path& actualFile, const std::filesystem::path& goldenDir);

} // namespace Corvane::Engine::Testing
