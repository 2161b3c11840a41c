#pragma once
// Screenshots against the committed goldens: what the GL tests of every screen share.
#include "engine/core/driver/FrameLoop.h"
#include "engine/core/render/Graphics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Corvane::Engine::Testing {

// The picture the loop reads back is the display; the test pumps no events.
class StillPlatform : public Platform {
public:
    StillPlatform(int width, int height) : m_Size(width, height) {}
    bool PumpEvents() override { return true; }
    glm::ivec2 DrawableSize() const override { return m_Size; }
    void Present() override {}

private:
    glm::ivec2 m_Size;
};

// Tolerant comparison: a pixel differs when a channel is off by more than the
// threshold; the pictures match while few enough pixels differ.
struct Diff {
    double DifferingFraction = 1.0;
    bool SameSize = false;
};

inline Diff Compare(const PixelImage& expected, const PixelImage& actual, int threshold)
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

inline PixelImage ReadPng(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string s = bytes.str();
    return PngCodec::Current()->Read(std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
}

// Compares the shot `name` with its golden, or takes it as the golden with TELLAR_UPDATE_GOLDENS set.
inline void ExpectMatchesGolden(const std::string& name, const std::filesystem::path& actualDir, const std::filesystem::path& goldenDir)
{
    const auto actualFile = actualDir / (name + ".png");
    const auto goldenFile = goldenDir / (name + ".png");
    const PixelImage actual = ReadPng(actualFile);
    ASSERT_FALSE(actual.Empty()) << "no screenshot " << actualFile;
    if (std::getenv("TELLAR_UPDATE_GOLDENS") != nullptr) {
        std::filesystem::copy_file(actualFile, goldenFile, std::filesystem::copy_options::overwrite_existing);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(goldenFile)) << goldenFile << " is missing; look at " << actualFile
                                                     << " and run with TELLAR_UPDATE_GOLDENS=1 to take it";
    const Diff d = Compare(ReadPng(goldenFile), actual, 24);
    EXPECT_TRUE(d.SameSize) << name;
    EXPECT_LE(d.DifferingFraction, 0.002) << name << ": " << d.DifferingFraction * 100.0 << " % of the pixels differ; compare " << actualFile << " with "
                                          << goldenFile;
}

} // namespace Corvane::Engine::Testing
