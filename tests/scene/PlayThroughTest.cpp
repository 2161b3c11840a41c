#include "engine/GlTestSupport.h"
#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Corvane::Engine::Testing::MatchGolden;

// The game as `make run` starts it, headless, playing a script at a fixed frame time
// on a fixed date (the learning reminder's badge depends on it).
std::pair<std::string, int> Play(const std::string& script, const fs::path& data, const fs::path& shots)
{
    const std::string command = std::string("\"") + TELLARION_EXECUTABLE + "\" --headless --fixed-dt 16 --clock 2027-01-15T09:30:00 --script \""
                                + (fs::path(TELLAR_PLAY_SCRIPTS_DIR) / script).string() + "\" --shots \"" + shots.string() + "\" --data-dir \"" + data.string()
                                + "\" 2>&1";
    return TestSupport::RunCommand(command);
}

TEST(PlayThrough, TheFirstRunReachesEveryMenuAndTheNextStartsInTheLanguageChosen)
{
    const fs::path data = TELLAR_PLAY_DATA_DIR;
    const fs::path shots = TELLAR_GOLDEN_ACTUAL_DIR;
    fs::remove_all(data);
    fs::remove_all(shots);
    fs::create_directories(shots);

    const auto [firstOutput, firstStatus] = Play("opening.txt", data, shots);
    ASSERT_EQ(firstStatus, 0) << firstOutput;
    // Closing saved the language: the next run shows Polish before anything is tapped.
    const auto [secondOutput, secondStatus] = Play("second-run.txt", data, shots);
    ASSERT_EQ(secondStatus, 0) << secondOutput;

    for (const char* name : {"menu", "options-pl", "quit", "cube-turn"}) {
        EXPECT_EQ(MatchGolden(shots / (std::string(name) + ".png"), TELLAR_GOLDENS_DIR), "") << name;
    }
}

TEST(PlayThrough, EveryScreenIsReachedAndLeftAndYesQuits)
{
    const fs::path data = fs::path(TELLAR_PLAY_DATA_DIR).parent_path() / "every-screen-data";
    fs::remove_all(data);
    const auto [output, status] = Play("every-screen.txt", data, TELLAR_GOLDEN_ACTUAL_DIR);
    EXPECT_EQ(status, 0) << output;
}

} // namespace
