#include "engine/core/null/NullGraphics.h"
#include "engine/core/ui/Canvas.h"
#include "engine/core/ui/ContentSizeFitter.h"
#include "engine/core/ui/Text.h"
#include "engine/core/ui/TextRasterizer.h"

#include <gtest/gtest.h>

using namespace Corvane::Engine;

namespace {

// The null rasterizer: every character half the font size wide, lines 1.2 sizes tall.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Graphics::SetCurrent(nullptr);
        TextRasterizer::SetCurrent(nullptr);
        m_Text = &CreateUiObject(m_Scene, "Text", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 50}).AddComponent<Text>();
        m_Text->FontSize = 20;
    }

    Scene m_Scene;
    Text* m_Text = nullptr;
};

TEST(WrapLines, BreaksAtSpacesToStayInsideTheWidth)
{
    auto width = [](std::string_view s) { return static_cast<float>(s.size()); };
    EXPECT_EQ(WrapLines("aa bb cc dd", 5, width), (std::vector<std::string>{"aa bb", "cc dd"}));
    EXPECT_EQ(WrapLines("aa bb cc dd", 4, width), (std::vector<std::string>{"aa", "bb", "cc", "dd"}));
    EXPECT_EQ(WrapLines("toolongword x", 4, width), (std::vector<std::string>{"toolongword", "x"}));
    EXPECT_EQ(WrapLines("a\nb c", 0, width), (std::vector<std::string>{"a", "b c"}));
    EXPECT_EQ(WrapLines("", 10, width), (std::vector<std::string>{""}));
}

TEST_F(TextLayoutTest, PreferredHeightIsWhatTheWrappedTextNeeds)
{
    // 30 characters of 10 units: 300 units, so two lines in 200.
    m_Text->SetText("aaaa bbbb cccc dddd eeee fffff");
    EXPECT_FLOAT_EQ(m_Text->PreferredHeight(), 2 * 24.0f);
    EXPECT_FLOAT_EQ(m_Text->PreferredWidth(), 300.0f);
    auto& rect = dynamic_cast<RectTransform&>(m_Text->gameObject().transform());
    rect.SizeDelta = {100.0f, rect.SizeDelta.Get().y};
    EXPECT_FLOAT_EQ(m_Text->PreferredHeight(), 3 * 24.0f);
    m_Text->Wrap = false;
    EXPECT_FLOAT_EQ(m_Text->PreferredHeight(), 24.0f);
}

TEST_F(TextLayoutTest, AContentSizeFitterTakesThePreferredHeightWhenLaidOut)
{
    ContentSizeFitter& fitter = m_Text->gameObject().AddComponent<ContentSizeFitter>();
    auto& rt = dynamic_cast<RectTransform&>(m_Text->gameObject().transform());
    m_Text->SetText("one two three four five six seven eight nine ten");
    EXPECT_FLOAT_EQ(rt.Size().y, 50.0f);
    fitter.SetLayoutVertical();
    EXPECT_FLOAT_EQ(rt.Size().y, m_Text->PreferredHeight());
    EXPECT_GT(rt.Size().y, 50.0f);

    m_Text->SetText("short");
    Canvas::ForceUpdateCanvases(m_Scene);
    EXPECT_FLOAT_EQ(rt.Size().y, 24.0f);
}

TEST_F(TextLayoutTest, RasterizedTextIsKeptUntilItChanges)
{
    m_Text->SetText("Hello");
    m_Text->ForceMeshUpdate();
    m_Text->ForceMeshUpdate();
    EXPECT_EQ(m_Text->RasterizeCount(), 1);
    m_Text->SetText("Hello");
    m_Text->ForceMeshUpdate();
    EXPECT_EQ(m_Text->RasterizeCount(), 1);
    m_Text->SetText("Hello!");
    m_Text->ForceMeshUpdate();
    EXPECT_EQ(m_Text->RasterizeCount(), 2);
    m_Text->FontSize = 30;
    m_Text->ForceMeshUpdate();
    EXPECT_EQ(m_Text->RasterizeCount(), 3);
    // Drawn larger on screen, it is rasterized anew at the larger size.
    m_Text->gameObject().transform().LocalScale = {2.0f, 2.0f, 1.0f};
    m_Text->ForceMeshUpdate();
    EXPECT_EQ(m_Text->RasterizeCount(), 4);
    ASSERT_NE(m_Text->RasterizedTexture(), nullptr);
    EXPECT_EQ(m_Text->RasterizedTexture()->Height(), 72);
}

} // namespace
