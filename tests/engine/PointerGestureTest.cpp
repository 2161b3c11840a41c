#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/driver/FrameLoop.h"
#include "engine/core/input/Input.h"
#include "engine/core/input/PointerGesture.h"
#include "engine/core/render/Graphics.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Corvane::Engine;

namespace {

using Phase = PointerGesture::Phase;

class PointerGestureTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// Feeds one frame of the primary pointer from the mouse or from a finger.
void FeedFrame(bool touch, Phase phase, glm::vec2 at)
{
    Input::BeginFrame();
    if (phase == Phase::Stationary) {
        return;
    }
    if (touch) {
        const TouchPhase p = phase == Phase::Began ? TouchPhase::Began : phase == Phase::Ended ? TouchPhase::Ended : TouchPhase::Moved;
        Input::FeedTouch(7, p, at);
    } else if (phase == Phase::Moved) {
        Input::FeedMouseMove(at);
    } else {
        Input::FeedMouseButton(0, phase == Phase::Began, at);
    }
}

TEST_F(PointerGestureTest, MouseAndTouchMakeTheSameSwipe)
{
    for (const bool touch : {false, true}) {
        Input::Reset();
        PointerGesture g;
        std::vector<Phase> phases;
        double now = 0.0;
        auto frame = [&](Phase phase, glm::vec2 at) {
            FeedFrame(touch, phase, at);
            now += 0.016;
            g.Feed(Input::PrimaryPointer(), now);
            phases.push_back(g.CurrentPhase());
        };
        frame(Phase::Began, {100, 500});
        frame(Phase::Stationary, {100, 500});
        for (int i = 1; i <= 5; ++i) {
            frame(Phase::Moved, {100.0f + 60.0f * static_cast<float>(i), 500});
        }
        frame(Phase::Ended, {400, 500});
        EXPECT_EQ(phases,
                  (std::vector<Phase>{Phase::Began, Phase::Stationary, Phase::Moved, Phase::Moved, Phase::Moved, Phase::Moved, Phase::Moved, Phase::Ended}))
            << (touch ? "touch" : "mouse");
        EXPECT_EQ(g.Travel(), glm::vec2(300, 0));
        // Over the last tenth of a second: from the press to the release.
        EXPECT_NEAR(g.Velocity().x, 300.0 / 0.096, 1.0);
        EXPECT_EQ(g.Velocity().y, 0.0f);
        // The next frame has no gesture.
        Input::BeginFrame();
        g.Feed(Input::PrimaryPointer(), now + 0.016);
        EXPECT_EQ(g.CurrentPhase(), Phase::None);
    }
}

TEST_F(PointerGestureTest, AClickInsideOneFrameStillEndsAndAPauseStopsTheFling)
{
    PointerGesture g;
    Input::BeginFrame();
    Input::FeedMouseButton(0, true, {10, 10});
    Input::FeedMouseButton(0, false, {10, 10});
    g.Feed(Input::PrimaryPointer(), 0.0);
    EXPECT_EQ(g.CurrentPhase(), Phase::Began);
    Input::BeginFrame();
    g.Feed(Input::PrimaryPointer(), 0.016);
    EXPECT_EQ(g.CurrentPhase(), Phase::Ended);

    // A quick move, then held still for longer than the window: no speed left.
    Input::BeginFrame();
    Input::FeedMouseButton(0, true, {0, 0});
    g.Feed(Input::PrimaryPointer(), 1.0);
    Input::BeginFrame();
    Input::FeedMouseMove({200, 0});
    g.Feed(Input::PrimaryPointer(), 1.016);
    EXPECT_GT(g.Velocity().x, 1000.0f);
    for (double t = 1.032; t < 1.2; t += 0.016) {
        Input::BeginFrame();
        g.Feed(Input::PrimaryPointer(), t);
    }
    EXPECT_EQ(g.Velocity(), glm::vec2(0.0f));
}

// Follows the gesture in the scene, as the back swipe will.
class SwipeProbe : public Component {
public:
    void Update() override
    {
        m_Gesture.Update();
        if (m_Gesture.CurrentPhase() == Phase::Ended) {
            Swipes.push_back(m_Gesture.Travel());
        }
    }
    static inline std::vector<glm::vec2> Swipes;

private:
    PointerGesture m_Gesture;
};

class StillPlatform : public Platform {
public:
    bool PumpEvents() override { return true; }
    glm::ivec2 DrawableSize() const override { return {540, 960}; }
    void Present() override {}
};

TEST_F(PointerGestureTest, TheScriptDriversDragsAndTapsAreGesturesToo)
{
    Graphics::SetCurrent(nullptr);
    Time::Reset();
    SwipeProbe::Swipes.clear();
    SceneManager::Reset();
    SceneManager::Register("Probe", [](Scene& s) { s.CreateGameObject("O").AddComponent<SwipeProbe>(); });
    ASSERT_TRUE(SceneManager::LoadScene("Probe"));
    // A long swipe to the right, a tap and a short swipe to the left, in the 1080 x 1920 layout.
    auto parsed = Driver::ParseScript("drag 100 900 1000 950 200\ntap 500 500\ndrag 600 100 500 100 50\n", "s.txt");
    ASSERT_EQ(parsed.Error, "");
    FrameLoopOptions options;
    options.FixedDtMs = 16.0;
    options.Script.emplace(parsed.Commands);
    StillPlatform platform;
    FrameLoop loop(platform, std::move(options));
    loop.Run();
    SceneManager::Reset();
    Time::Reset();
    // Screen pixels of the 540 x 960 window, y up.
    ASSERT_EQ(SwipeProbe::Swipes.size(), 3u);
    EXPECT_EQ(SwipeProbe::Swipes[0], glm::vec2(450, -25));
    EXPECT_EQ(SwipeProbe::Swipes[1], glm::vec2(0, 0));
    EXPECT_EQ(SwipeProbe::Swipes[2], glm::vec2(-50, 0));
}

} // namespace
