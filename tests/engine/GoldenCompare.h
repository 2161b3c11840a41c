#pragma once
// Screenshots against the committed goldens: what the GL tests of every screen share.
#include "GlTestSupport.h"

#include "engine/core/driver/FrameLoop.h"

#include <gtest/gtest.h>

#include <filesystem>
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

// Compares the shot `name` with its golden, or takes it as the golden with TELLAR_UPDATE_GOLDENS set.
inline void ExpectMatchesGolden(const std::string& name, const std::filesystem::path& actualDir, const std::filesystem::path& goldenDir)
{
    EXPECT_EQ(MatchGolden(actualDir / (name + ".png"), goldenDir), "") << name;
}

} // namespace Corvane::Engine::Testing
