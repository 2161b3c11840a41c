#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/driver/FrameLoop.h"
#include "engine/core/input/Input.h"
#include "engine/core/input/Screen.h"
#include "engine/core/render/Graphics.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <vector>

using namespace Corvane::Engine;

namespace {

class FakePlatform : public Platform {
public:
    bool PumpEvents() override { return true; }
    glm::ivec2 DrawableSize() const override { return {540, 960}; }
    void Present() override { ++Presented; }
    int Presented = 0;
};

// Records what the game would see in each frame.
class Observer : public Component {
public:
    struct Seen {
        std::int64_t Frame;
        std::int64_t ClockMs;
        bool MouseDown;
        glm::vec2 Mouse;
        bool Back;
    };
    void Update() override
    {
        Log.push_back(
            {Time::FrameCount(), Clock::Current().Now().UnixMilliseconds(), Input::GetMouseButtonDown(0), Input::MousePosition(), Input::BackKeyDown()});
    }
    static inline std::vector<Seen> Log;
};

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Graphics::SetCurrent(nullptr);
        Time::Reset();
        Input::Reset();
        Observer::Log.clear();
        m_Clock = std::make_shared<ManualClock>(DateTime::FromCivil(2027, 1, 15, 9, 30));
        Clock::SetCurrent(m_Clock);
        SceneManager::Reset();
        SceneManager::Register("Probe", [](Scene& s) { s.CreateGameObject("O").AddComponent<Observer>(); });
        ASSERT_TRUE(SceneManager::LoadScene("Probe"));
    }
    void TearDown() override
    {
        SceneManager::Reset();
        Clock::SetCurrent(nullptr);
        Time::Reset();
        Input::Reset();
    }

    // A script played at a fixed frame time; shots go to the test's temporary folder.
    static FrameLoopOptions Scripted(const char* script, double frameMs)
    {
        auto parsed = Driver::ParseScript(script, "s.txt");
        EXPECT_EQ(parsed.Error, "");
        FrameLoopOptions options;
        options.FixedDtMs = frameMs;
        options.Script.emplace(parsed.Commands);
        options.ShotsDir = ::testing::TempDir();
        return options;
    }

    std::shared_ptr<ManualClock> m_Clock;
    FakePlatform m_Platform;
};

TEST_F(FrameLoopTest, AFixedStepAdvancesTimeAndTheDeviceClockExactly)
{
    const std::int64_t start = m_Clock->Now().UnixMilliseconds();
    FrameLoopOptions options;
    options.FixedDtMs = 16.5;
    options.MaxFrames = 10;
    FrameLoop loop(m_Platform, std::move(options));
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(m_Platform.Presented, 10);
    EXPECT_EQ(Time::FrameCount(), 10);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.165, 1e-9);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0165f);
    // Half milliseconds add up instead of getting lost.
    EXPECT_EQ(m_Clock->Now().UnixMilliseconds() - start, 165);
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(loop.Stats().Count(), 9u);
}

TEST_F(FrameLoopTest, TheScriptDrivesPointerKeysAndClockInReferenceCoordinates)
{
    FrameLoop loop(m_Platform, Scripted("frames 1\ntap 1080 0\nkey back\nclock +2d\nframes 1\n", 10.0));
    EXPECT_EQ(loop.Run(), 0);

    const auto& log = Observer::Log;
    ASSERT_EQ(log.size(), 4u);
    EXPECT_FALSE(log[0].MouseDown);
    EXPECT_TRUE(log[1].MouseDown);
    // The reference's top right corner is the screen's (540, 960) with y up.
    EXPECT_EQ(log[1].Mouse, glm::vec2(540, 960));
    EXPECT_FALSE(log[2].Back);
    EXPECT_TRUE(log[3].Back);
    EXPECT_EQ(log[3].ClockMs - log[2].ClockMs, 2 * 86400000LL + 10);
    EXPECT_EQ(log[1].ClockMs - log[0].ClockMs, 10);
}

TEST_F(FrameLoopTest, AShotWithoutAPictureToTakeFailsTheRun)
{
    // The null back end draws nothing, so there is nothing to write.
    FrameLoop loop(m_Platform, Scripted("shot nothing\n", 16.0));
    EXPECT_EQ(loop.Run(), 1);
}

// A stop signal ends the loop between frames, as a closed window does, so the game
// goes on to save and leave normally.
TEST_F(FrameLoopTest, StopSignalsEndTheLoopLikeAClosedWindow)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        FakePlatform platform;
        FrameLoop loop(platform, {});
        InstallStopSignals();
        ASSERT_TRUE(loop.Step());
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_EQ(StopSignal(), signal);
        EXPECT_FALSE(loop.Step());
        EXPECT_EQ(platform.Presented, 1);
        ClearStopSignal();
    }
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

TEST_F(FrameLoopTest, FramesThatTakeScreenshotsStayOutOfTheFrameTimes)
{
    FrameLoop loop(m_Platform, Scripted("frames 2\nshot a\nframes 2\nshot b\nshot c\nframes 1\n", 16.0));
    loop.Run();
    // Eight frames: the first is start-up, three took pictures.
    EXPECT_EQ(loop.Frames(), 8);
    EXPECT_EQ(loop.Stats().Count(), 4u);
    EXPECT_EQ(loop.Stats().LeftOut(), 3u);
    std::ostringstream out;
    loop.Stats().Print(out, 0, 0);
    EXPECT_NE(out.str().find("3 frames that took screenshots left out"), std::string::npos);
}

} // namespace
