/*
 * Checks how a text's size is fitted to its box and how a badge pops in when it is shown. Setup
 * puts one label and one badge on a canvas, and Frame stands in for the main loop, moving FitText
 * and PopIn on by a chosen time. The null rasterizer's simple measures let the expected sizes be
 * worked out by hand.
 */
#include "screens/FitText.h"
#include "screens/PopIn.h"

#include "engine/core/Time.h"
#include "engine/core/null/NullGraphics.h"
#include "engine/core/toolkit/Build.h"
#include "engine/core/ui/Canvas.h"
#include "engine/core/ui/Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Corvane;
using Tellar::GFX::FitText;
using Tellar::GFX::FitToBox;
using Tellar::GFX::PopIn;

namespace {

// The null rasterizer measures half the font size a character, 1.2 times it a line.
class ScreenPartsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Graphics::SetCurrent(nullptr);
        Engine::TextRasterizer::SetCurrent(nullptr);
        m_Scene.emplace();
        Engine::Ui::Builder ui(*m_Scene);
        m_Canvas = &ui.Canvas({});
        m_Label = &ui.Label({.Name = "Label", .Parent = m_Canvas->gameObject().transform(), .At = {540, 100}, .Size = {400, 110}, .Style = {.Size = 72}});
        m_Badge = &ui.Panel({.Name = "Badge", .Parent = m_Canvas->gameObject().transform(), .At = {540, 500}, .Size = {60, 60}}).gameObject();
        m_Scene->Awake();
    }

    void Frame(float seconds)
    {
        // The time step is set first, so that the update runs on this frame's step and not the
        // last one's.
        Engine::Time::BeginFrame(seconds);
        m_Scene->Update();
    }

    std::optional<Engine::Scene> m_Scene;
    Engine::Canvas* m_Canvas = nullptr;
    Engine::Text* m_Label = nullptr;
    Engine::GameObject* m_Badge = nullptr;
};

TEST_F(ScreenPartsTest, ATextTakesTheLargestSizeThatFitsItsBox)
{
    struct Case {
        const char* Why;
        std::string Text;
        bool Wrap;
        int Expected;
    };
    // On one line, 14 characters at 57 take 399 of the 400 units, and at 58 they would take 406.
    // Wrapped on two lines, 45 takes 2 x 54 = 108 of the 110, and 46 would take 110.4.
    const Case cases[] = {
        {"fits as it is", "Good luck!", false, 72},
        {"one line shrinks to the width", "Buona fortuna!", false, 57},
        {"never below the smallest", "Questo testo e davvero troppo lungo per stare qui", false, 34},
        {"wrapped lines shrink to the height", "Buona fortuna a tutti", true, 45},
        {"nothing to fit", "", false, 72},
    };
    for (const Case& c : cases) {
        m_Label->SetText(c.Text);
        m_Label->Wrap = c.Wrap;
        // Starting from 20 shows that the fit works down from the 72 passed in, whatever size the
        // label has.
        m_Label->FontSize = 20;
        FitToBox(*m_Label, 72, 34);
        EXPECT_EQ(m_Label->FontSize, c.Expected) << c.Why;
    }
}

TEST_F(ScreenPartsTest, AFittedLabelRefitsWhenItsTextChanges)
{
    m_Label->Wrap = false;
    FitText::Attach(*m_Label, 34);
    m_Label->SetText("Buona fortuna!");
    Frame(0.016f);
    EXPECT_EQ(m_Label->FontSize, 57);
    // The next language's words are short again: back to the full size.
    m_Label->SetText("0");
    Frame(0.016f);
    EXPECT_EQ(m_Label->FontSize, 72);
    // A new style's size is its largest from then on.
    m_Label->SetText("Buona fortuna!");
    Frame(0.016f);
    m_Label->FontSize = 44;
    Frame(0.016f);
    // At 44 the 14 characters take 308 and fit. Were 72 still the largest size, the fit would give
    // 57 again.
    EXPECT_EQ(m_Label->FontSize, 44);
    m_Label->SetText("Buona fortuna a tutti voi!");
    Frame(0.016f);
    // The 26 characters take 442 units even at 34, but that is the smallest size allowed.
    EXPECT_EQ(m_Label->FontSize, 34);
}

TEST_F(ScreenPartsTest, ABadgeShownOnTheScreenInViewPopsInOnce)
{
    int shown = 0;
    auto& pop = m_Badge->AddComponent<PopIn>();
    pop.OnShown = [&] { ++shown; };
    // The badge is already active when PopIn is added, so it is switched off first to be shown
    // anew.
    m_Badge->SetActive(false);
    m_Badge->SetActive(true);
    EXPECT_FLOAT_EQ(m_Badge->transform().LocalScale.Get().x, PopIn::StartScale);
    Frame(0.1f);
    // Back, out: it overshoots its size on the way.
    float largest = 0.0f;
    // The frames add up to 0.1 + 30 x 0.016 = 0.58 seconds, by which time the pop must be over.
    // The peak is sampled on the way, since the final scale no longer shows it.
    for (int i = 0; i < 30; ++i) {
        Frame(0.016f);
        largest = std::max(largest, m_Badge->transform().LocalScale.Get().x);
    }
    EXPECT_GT(largest, 1.0f);
    EXPECT_FLOAT_EQ(m_Badge->transform().LocalScale.Get().x, 1.0f);
    EXPECT_EQ(shown, 1);

    // A parent switched off and on again brings nothing new.
    m_Canvas->gameObject().SetActive(false);
    // The badge's own active flag has not changed, only its parent's, so no second pop may start.
    m_Canvas->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(m_Badge->transform().LocalScale.Get().x, 1.0f);
    EXPECT_FALSE(pop.Popping());
}

TEST_F(ScreenPartsTest, ABadgeShownOnAParkedScreenStandsAtItsSizeAtOnce)
{
    int shown = 0;
    m_Badge->AddComponent<PopIn>().OnShown = [&] { ++shown; };
    m_Badge->SetActive(false);
    // Parked means that the Canvas component is disabled while its object stays active, unlike the
    // parent switched off in the test above.
    m_Canvas->SetEnabled(false);
    m_Badge->SetActive(true);
    EXPECT_FLOAT_EQ(m_Badge->transform().LocalScale.Get().x, 1.0f);
    Frame(0.5f);
    EXPECT_EQ(shown, 0);
}

} // namespace
