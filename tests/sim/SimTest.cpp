#include "gameplay/QuizWorld.h"
#include "sim/SimHarness.h"
#include "testing/FakeDevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

using namespace Corvane;
using Tellar::Sim::AnswerPolicy;
using Tellar::Sim::Harness;
using Tellar::Sim::NotingGameService;
using TestWorld::QuizWorld;
using TestWorld::ReadFixture;

namespace {

std::vector<std::string> PlayThree(std::uint64_t seed, AnswerPolicy policy)
{
    QuizWorld world(ReadFixture("gameplay_world.txt"));
    auto service = std::make_shared<NotingGameService>(std::make_shared<Engine::LocalGameService>(nullptr));
    Engine::GameService::SetCurrent(service);
    Engine::Device::SetCurrent(std::make_shared<Engine::FakeDevice>(seed));
    Harness harness({policy, 2.0, false, seed}, world.Clock, service);
    std::vector<std::string> lines;
    for (int game = 0; game < 3; ++game) {
        lines.push_back(harness.Play(Tellar::Objects::GameMode::Countries, 0).ToJson());
    }
    return lines;
}

TEST(Harness, TheSameSeedPlaysTheSameGames)
{
    const auto policy = *AnswerPolicy::Parse("accuracy=0.9");
    const auto a = PlayThree(11, policy);
    const auto b = PlayThree(11, policy);
    EXPECT_EQ(a, b);
    EXPECT_NE(PlayThree(12, policy), a);
}

TEST(Harness, PerfectGamesScore196AndUnlockOnlyInTheFirst)
{
    const auto lines = PlayThree(1, AnswerPolicy{});
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) {
        EXPECT_NE(line.find("\"score\": 196, \"wrong\": 0, \"questions\": 196"), std::string::npos) << line;
        EXPECT_NE(line.find("\"leaderboard\": [196]"), std::string::npos) << line;
    }
    EXPECT_NE(lines[0].find("\"FlagsInRow5\", \"FlagsInRow20\", \"FlagsInRow50\", \"Flags50\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"AllFlags\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"achievements\": []"), std::string::npos) << lines[1];
}

TEST(AnswerPolicy, ReadsTheThreeForms)
{
    EXPECT_EQ(AnswerPolicy::Parse("perfect")->Type, AnswerPolicy::Kind::Perfect);
    EXPECT_EQ(AnswerPolicy::Parse("random")->Type, AnswerPolicy::Kind::Random);
    EXPECT_DOUBLE_EQ(AnswerPolicy::Parse("accuracy=0.8")->Accuracy, 0.8);
    for (const char* bad : {"", "accuracy=", "accuracy=1.5", "accuracy=x", "Perfect"}) {
        EXPECT_FALSE(AnswerPolicy::Parse(bad).has_value()) << bad;
    }
}

// Runs the command and gives back its standard output and exit status.
std::pair<std::string, int> RunCommand(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {"", -1};
    }
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    const int status = pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

class Command : public ::testing::Test {
protected:
    Command() : Folder(std::filesystem::temp_directory_path() / ("tellar-sim-" + std::to_string(std::random_device{}())))
    {
        std::filesystem::create_directories(Folder / "assets");
    }
    ~Command() override { std::filesystem::remove_all(Folder); }
    std::string Sim(const std::string& arguments) const { return std::string("\"") + TELLAR_SIM_EXE + "\" --assets \"" + (Folder / "assets").string() + "\" " + arguments; }
    std::filesystem::path Folder;
};

TEST_F(Command, WithoutADatabaseItSaysSoAndExits2)
{
    const auto [output, status] = RunCommand(Sim("--games 1 2>&1"));
    EXPECT_EQ(status, 2);
    EXPECT_NE(output.find("no country database"), std::string::npos) << output;
}

TEST_F(Command, PlaysTheDatabaseItIsGivenAndRepeatsItself)
{
    std::ofstream(Folder / "assets" / "flags.txt") << ReadFixture("gameplay_world.txt");
    const std::string command = Sim("--mode Countries --games 3 --policy perfect --seed 1 2>/dev/null");
    const auto [first, status] = RunCommand(command);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(RunCommand(command).first, first);
    std::istringstream lines(first);
    std::string line;
    int games = 0;
    while (std::getline(lines, line)) {
        ++games;
        EXPECT_NE(line.find("\"mode\": \"Countries\", \"part\": 0"), std::string::npos) << line;
        EXPECT_NE(line.find("\"score\": 196"), std::string::npos) << line;
    }
    EXPECT_EQ(games, 3);
}

TEST_F(Command, LearningDaysStoreTheirProgressAndPrintIt)
{
    std::ofstream(Folder / "assets" / "flags.txt") << ReadFixture("gameplay_world.txt");
    const auto [output, status] = RunCommand(Sim("--mode ShapesLearningMode --part 3 --days 8 --seed 4 --data-dir \"" + (Folder / "data").string() + "\" 2>/dev/null"));
    EXPECT_EQ(status, 0);
    // Days 0, 1 and 7: the part is due on those mornings only.
    std::istringstream lines(output);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) {
        all.push_back(line);
    }
    ASSERT_EQ(all.size(), 4u) << output;
    EXPECT_EQ(all[3].rfind("{\"key\": \"LM_SHA_3\", \"text\": \"SM2_1*", 0), 0u) << all[3];
    EXPECT_NE(all[3].find(";16;2.8;3"), std::string::npos) << all[3];
    EXPECT_TRUE(std::filesystem::exists(Folder / "data" / "store.sqlite"));
}

} // namespace
