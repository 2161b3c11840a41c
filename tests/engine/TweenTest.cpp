#include "engine/core/Easing.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/ui/Graphic.h"
#include "engine/core/ui/RectTransform.h"
#include "engine/core/ui/Tween.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Corvane::Engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { m_Image = &CreateUiObject(m_Scene, "Image", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10}).AddComponent<Image>(); }
    void Step(float seconds) { m_Scene.Tweens().Update(seconds); }
    // A whole frame of the scene: components, routines, tweens, destruction.
    void Frame(float seconds)
    {
        Time::BeginFrame(seconds);
        m_Scene.Update();
    }
    std::size_t Running() { return m_Scene.Tweens().Count(); }

    Scene m_Scene;
    Image* m_Image = nullptr;
};

TEST_F(TweenTest, AFadeMovesAlphaLinearlyAndStopsAtItsTarget)
{
    int completions = 0;
    m_Image->Color = {0.2f, 0.4f, 0.6f, 1.0f};
    Tween::FadeAlpha(*m_Image, 0.0f, 1.0f, [&] { ++completions; });
    Step(0.25f);
    EXPECT_FLOAT_EQ(m_Image->Color.a, 0.75f);
    EXPECT_FLOAT_EQ(m_Image->Color.r, 0.2f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(m_Image->Color.a, 0.25f);
    EXPECT_EQ(completions, 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(m_Image->Color.a, 0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tween::IsFading(*m_Image));
    Step(0.5f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ANewTweenOfTheSameValueReplacesTheRunningOneFromWhereItGot)
{
    bool firstCompleted = false;
    m_Image->Color.a = 0.0f;
    Tween::FadeAlpha(*m_Image, 1.0f, 1.0f, [&] { firstCompleted = true; });
    // Another value of the same graphic runs beside it.
    Tween::Color(*m_Image, {0.0f, 0.0f, 0.0f}, 1.0f);
    Step(0.5f);
    ASSERT_FLOAT_EQ(m_Image->Color.a, 0.5f);

    Tween::FadeAlpha(*m_Image, 0.0f, 0.5f);
    EXPECT_EQ(Running(), 2u);
    Step(0.25f);
    EXPECT_FLOAT_EQ(m_Image->Color.a, 0.25f);
    EXPECT_FLOAT_EQ(m_Image->Color.r, 0.25f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(m_Image->Color.a, 0.0f);
    EXPECT_FLOAT_EQ(m_Image->Color.r, 0.0f);
    EXPECT_FALSE(firstCompleted);
}

TEST_F(TweenTest, FadesOfDifferentGraphicsRunSideBySide)
{
    Image& other = CreateUiObject(m_Scene, "Other", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10}).AddComponent<Image>();
    Tween::FadeAlpha(*m_Image, 0.0f, 1.0f);
    Tween::FadeAlpha(other, 0.0f, 2.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(m_Image->Color.a, 0.0f);
    EXPECT_FLOAT_EQ(other.Color.a, 0.5f);
}

TEST_F(TweenTest, ZeroDurationSetsAtOnceAndACompletionMayStartTheNextFade)
{
    Tween::FadeAlpha(*m_Image, 0.3f, 0.0f);
    EXPECT_FLOAT_EQ(m_Image->Color.a, 0.3f);
    EXPECT_EQ(Running(), 0u);

    Tween::FadeAlpha(*m_Image, 0.0f, 0.1f, [&] { Tween::FadeAlpha(*m_Image, 1.0f, 0.1f); });
    Step(0.1f);
    EXPECT_FLOAT_EQ(m_Image->Color.a, 0.0f);
    EXPECT_TRUE(Tween::IsFading(*m_Image));
    Step(0.1f);
    EXPECT_FLOAT_EQ(m_Image->Color.a, 1.0f);
}

TEST_F(TweenTest, EveryKindOfValueGoesHalfWayAndEndsExactly)
{
    auto& rect = dynamic_cast<RectTransform&>(m_Image->gameObject().transform());
    const glm::quat turned = glm::angleAxis(1.0f, glm::vec3(0.0f, 0.0f, 1.0f));
    struct Case {
        const char* Name;
        std::function<void()> Start;
        std::function<float()> Read;
        float Half;
        float End;
    };
    const std::vector<Case> cases{
        {"position",
         [&] {
             Tween::Move(rect, {0.0f, 0.0f, 8.0f}, 1.0f);
         },
         [&] { return rect.LocalPosition.Get().z; }, 4.0f, 8.0f},
        {"anchored",
         [&] {
             Tween::MoveAnchored(rect, {-300.0f, 0.0f}, 1.0f);
         },
         [&] { return rect.AnchoredPosition.Get().x; }, -150.0f, -300.0f},
        {"scale",
         [&] {
             Tween::Scale(rect, {3.0f, 3.0f, 1.0f}, 1.0f);
         },
         [&] { return rect.LocalScale.Get().y; }, 2.0f, 3.0f},
        {"rotation", [&] { Tween::Rotate(rect, turned, 1.0f); }, [&] { return glm::angle(rect.LocalRotation.Get()); }, 0.5f, 1.0f},
        {"colour",
         [&] {
             Tween::Color(*m_Image, {0.0f, 0.5f, 1.0f}, 1.0f);
         },
         [&] { return m_Image->Color.r; }, 0.5f, 0.0f},
        {"fill", [&] { Tween::Fill(*m_Image, 0.0f, 1.0f); }, [&] { return m_Image->FillAmount(); }, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        c.Start();
        Step(0.5f);
        EXPECT_NEAR(c.Read(), c.Half, 1e-4f) << c.Name;
        Step(0.75f);
        EXPECT_FLOAT_EQ(c.Read(), c.End) << c.Name;
        EXPECT_EQ(Running(), 0u) << c.Name;
    }
}

TEST_F(TweenTest, ADelayedTweenStartsFromTheValueItFindsAndCountsTheRestOfTheFrame)
{
    m_Image->Color.a = 1.0f;
    Tween::Alpha(*m_Image, 0.0f, 1.0f, {.Ease = Easing::InQuad, .Delay = 0.5f});
    Step(0.25f);
    EXPECT_FLOAT_EQ(m_Image->Color.a, 1.0f);
    m_Image->Color.a = 0.8f;
    // 0.25 of delay left, then half way: InQuad(0.5) is a quarter of the way.
    Step(0.75f);
    EXPECT_FLOAT_EQ(m_Image->Color.a, 0.8f * 0.75f);
}

TEST_F(TweenTest, ASequenceRunsItsStepsInTurnFromWhereTheLastLeftOff)
{
    auto& rect = dynamic_cast<RectTransform&>(m_Image->gameObject().transform());
    bool done = false;
    TweenHandle sequence = Tween::Sequence(m_Image->gameObject(),
                                           {[&] {
                                                return Tween::MoveAnchored(rect, {100.0f, 0.0f}, 1.0f);
                                            },
                                            [&] { return Tween::Alpha(*m_Image, 0.0f, 0.0f); },
                                            [&] {
                                                return Tween::MoveAnchored(rect, {100.0f, 200.0f}, 1.0f);
                                            }},
                                           [&] { done = true; });
    Step(0.5f);
    EXPECT_EQ(rect.AnchoredPosition.Get(), glm::vec2(50.0f, 0.0f));
    Step(0.5f);
    EXPECT_EQ(rect.AnchoredPosition.Get(), glm::vec2(100.0f, 0.0f));
    EXPECT_FLOAT_EQ(m_Image->Color.a, 0.0f);
    Step(0.5f);
    EXPECT_EQ(rect.AnchoredPosition.Get(), glm::vec2(100.0f, 100.0f));
    EXPECT_TRUE(sequence.Running());
    EXPECT_FALSE(done);
    Step(0.5f);
    EXPECT_EQ(rect.AnchoredPosition.Get(), glm::vec2(100.0f, 200.0f));
    EXPECT_FALSE(sequence.Running());
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, ARoutineAwaitsATweenAndGoesOnWhenItIsKilledToo)
{
    std::vector<std::string> log;
    auto script = [&]() -> Routine {
        co_await Tween::Alpha(*m_Image, 0.0f, 0.05f);
        log.push_back("faded");
        TweenHandle grow = Tween::Fill(*m_Image, 0.0f, 10.0f);
        co_await grow;
        log.push_back("fill over");
    };
    m_Image->StartRoutine(script());
    Frame(0.016f);
    Frame(0.016f);
    EXPECT_TRUE(log.empty());
    // The fade ends in this frame's tween step: the routine goes on in the next.
    Frame(0.02f);
    EXPECT_TRUE(log.empty());
    Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"faded"}));
    Tween::Fill(*m_Image, 1.0f, 0.0f);
    Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"faded", "fill over"}));
    EXPECT_EQ(m_Scene.RoutineCount(), 0u);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensAndSequences)
{
    GameObject& card = CreateUiObject(m_Scene, "Card", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Image& face = CreateUiObject(m_Scene, "Face", &card.transform(), {0.5f, 0.5f}, {0, 0}, {10, 10}).AddComponent<Image>();
    auto& cardRect = dynamic_cast<RectTransform&>(card.transform());
    bool completed = false;
    Tween::FadeAlpha(face, 0.0f, 1.0f, [&] { completed = true; });
    Tween::Sequence(card, {[&] { return Tween::Scale(cardRect, {2.0f, 2.0f, 1.0f}, 1.0f); }});
    Tween::FadeAlpha(*m_Image, 0.0f, 1.0f);
    ASSERT_EQ(Running(), 4u);
    m_Scene.Destroy(card);
    Frame(0.5f);
    EXPECT_EQ(Running(), 1u);
    Frame(1.0f);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(m_Image->Color.a, 0.0f);
}

TEST(Easing, EveryCurveRunsFromZeroToOneAndItsOutMirrorsItsIn)
{
    struct Family {
        const char* Name;
        EaseFunction In;
        EaseFunction Out;
        EaseFunction InOut;
        float InAtHalf;
    };
    const std::vector<Family> families{
        {"quad", Easing::InQuad, Easing::OutQuad, Easing::InOutQuad, 0.25f},
        {"cubic", Easing::InCubic, Easing::OutCubic, Easing::InOutCubic, 0.125f},
        {"back", Easing::InBack, Easing::OutBack, Easing::InOutBack, -0.0876975f},
        {"elastic", Easing::InElastic, Easing::OutElastic, Easing::InOutElastic, -0.015625f},
    };
    for (const Family& f : families) {
        for (EaseFunction e : {f.In, f.Out, f.InOut}) {
            EXPECT_NEAR(e(0.0f), 0.0f, 1e-5f) << f.Name;
            EXPECT_NEAR(e(1.0f), 1.0f, 1e-5f) << f.Name;
        }
        EXPECT_NEAR(f.In(0.5f), f.InAtHalf, 1e-5f) << f.Name;
        EXPECT_NEAR(f.InOut(0.5f), 0.5f, 1e-5f) << f.Name;
        for (float t : {0.1f, 0.3f, 0.7f, 0.9f}) {
            EXPECT_NEAR(f.Out(t), 1.0f - f.In(1.0f - t), 1e-5f) << f.Name << " at " << t;
            EXPECT_NEAR(f.InOut(t), 1.0f - f.InOut(1.0f - t), 1e-5f) << f.Name << " at " << t;
        }
    }
    EXPECT_FLOAT_EQ(Easing::Linear(0.3f), 0.3f);
    // Back overshoots its end; elastic swings past it.
    EXPECT_GT(Easing::OutBack(0.6f), 1.0f);
    EXPECT_GT(Easing::OutElastic(0.1f), 1.0f);
}

} // namespace
