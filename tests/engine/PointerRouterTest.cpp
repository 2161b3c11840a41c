#include "engine/core/Time.h"
#include "engine/core/input/Input.h"
#include "engine/core/null/NullGraphics.h"
#include "engine/core/render/Camera.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Canvas.h"
#include "engine/core/ui/CanvasGroup.h"
#include "engine/core/ui/Graphic.h"
#include "engine/core/ui/PointerHandler.h"
#include "engine/core/ui/PointerRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Corvane::Engine;

namespace {

// A 1080 x 1920 display, an orthographic camera one unit a pixel, one canvas
// centred on the view; screen point (540, 960) is the canvas centre.
class PointerRouterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto graphics = std::make_shared<NullGraphics>();
        graphics->SetDisplaySize({1080, 1920});
        Graphics::SetCurrent(graphics);
        Input::Reset();
        Time::Reset();

        GameObject& cameraObject = m_Scene.CreateGameObject("Camera");
        m_Camera = &cameraObject.AddComponent<Camera>();
        m_Camera->Orthographic = true;
        m_Camera->OrthographicSize = 960.0f;
        m_Camera->CullingMask = 1u << 5;
        m_Router = &cameraObject.AddComponent<PointerRouter>(m_Camera);
        m_Canvas = &MakeCanvas("Canvas", 2.0f);
        m_Scene.Start();
    }
    void TearDown() override
    {
        Input::Reset();
        Graphics::SetCurrent(nullptr);
    }

    Transform& MakeCanvas(const std::string& name, float depth, int layer = 5)
    {
        GameObject& o = CreateUiObject(m_Scene, name, nullptr, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
        o.SetLayer(layer);
        o.transform().LocalPosition = {0.0f, 0.0f, depth};
        o.AddComponent<Canvas>();
        return o.transform();
    }

    Button& MakeButton(const std::string& name, Transform& parent, glm::vec2 at, glm::vec2 size)
    {
        GameObject& o = CreateUiObject(m_Scene, name, &parent, {0.5f, 0.5f}, at, size);
        o.AddComponent<Image>();
        Button& b = o.AddComponent<Button>();
        b.AddListener([this, name] { m_Clicks.push_back(name); });
        return b;
    }

    void Frame(void (*feed)(glm::vec2), glm::vec2 at)
    {
        Input::BeginFrame();
        Time::BeginFrame(0.016f);
        feed(at);
        m_Scene.Update();
    }
    static void Press(glm::vec2 at) { Input::FeedMouseButton(0, true, at); }
    static void Move(glm::vec2 at) { Input::FeedMouseMove(at); }
    static void Release(glm::vec2 at) { Input::FeedMouseButton(0, false, at); }

    // A press and a release on the next frame at one screen point.
    void Tap(glm::vec2 screen)
    {
        Input::BeginFrame();
        Input::FeedMouseButton(0, true, screen);
        m_Scene.Update();
        Input::BeginFrame();
        Input::FeedMouseButton(0, false, screen);
        m_Scene.Update();
    }

    Scene m_Scene;
    Camera* m_Camera = nullptr;
    PointerRouter* m_Router = nullptr;
    Transform* m_Canvas = nullptr;
    std::vector<std::string> m_Clicks;
};

TEST_F(PointerRouterTest, TheTopmostOfOverlappingButtonsGetsTheTap)
{
    MakeButton("Below", *m_Canvas, {0, 0}, {400, 200});
    MakeButton("Above", *m_Canvas, {100, 0}, {400, 200});
    Tap({540 + 200, 960}); // under both
    Tap({540 - 150, 960}); // under the lower one only
    Tap({540 + 500, 960}); // under none
    EXPECT_EQ(m_Clicks, (std::vector<std::string>{"Above", "Below"}));
}

TEST_F(PointerRouterTest, SiblingOrderDecidesWhichIsOnTop)
{
    Button& first = MakeButton("First", *m_Canvas, {0, 0}, {400, 200});
    MakeButton("Second", *m_Canvas, {0, 0}, {400, 200});
    first.gameObject().transform().SetAsLastSibling();
    Tap({540, 960});
    EXPECT_EQ(m_Clicks, (std::vector<std::string>{"First"}));
}

TEST_F(PointerRouterTest, ANearerCanvasIsAboveAFartherOne)
{
    Transform& far = MakeCanvas("Far", 4.0f);
    Transform& nearCanvas = MakeCanvas("Near", 3.0f);
    MakeButton("OnNear", nearCanvas, {0, 0}, {300, 300});
    MakeButton("OnFar", far, {0, 0}, {300, 300});
    Tap({540, 960});
    EXPECT_EQ(m_Clicks, (std::vector<std::string>{"OnNear"}));
}

TEST_F(PointerRouterTest, NonInteractableAndInactiveButtonsTakeNoTap)
{
    Button& off = MakeButton("Off", *m_Canvas, {-300, 0}, {200, 200});
    off.SetInteractable(false);
    Button& hidden = MakeButton("Hidden", *m_Canvas, {300, 0}, {200, 200});
    hidden.gameObject().SetActive(false);
    Transform& unseen = MakeCanvas("Unseen", 1.0f, 7);
    MakeButton("OnUnseenLayer", unseen, {0, 400}, {200, 200});
    Tap({540 - 300, 960});
    Tap({540 + 300, 960});
    Tap({540, 960 + 400});
    EXPECT_TRUE(m_Clicks.empty());
    EXPECT_EQ(m_Router->ButtonAt({540 - 300, 960}), nullptr);
}

TEST_F(PointerRouterTest, ANonInteractableButtonOnTopBlocksTheOneBelow)
{
    MakeButton("Below", *m_Canvas, {0, 0}, {400, 200});
    MakeButton("Cover", *m_Canvas, {0, 0}, {400, 200}).SetInteractable(false);
    Tap({540, 960});
    EXPECT_TRUE(m_Clicks.empty());
}

TEST_F(PointerRouterTest, TheButtonLooksPressedWhileHeldAndClicksOnlyWhenReleasedOverIt)
{
    Button& b = MakeButton("B", *m_Canvas, {0, 0}, {400, 200});
    auto* face = b.gameObject().GetComponent<Image>();
    Input::BeginFrame();
    Input::FeedMouseButton(0, true, {540, 960});
    m_Scene.Update();
    EXPECT_TRUE(b.IsPressed());
    EXPECT_EQ(face->StateTint(), b.PressedColor);

    // Slides off before letting go: no click.
    Input::BeginFrame();
    Input::FeedMouseButton(0, false, {540, 1500});
    m_Scene.Update();
    EXPECT_FALSE(b.IsPressed());
    EXPECT_EQ(face->StateTint(), b.NormalColor);
    EXPECT_TRUE(m_Clicks.empty());
}

TEST_F(PointerRouterTest, TouchesAreRoutedLikeTheMouse)
{
    MakeButton("B", *m_Canvas, {0, -500}, {400, 200});
    Input::BeginFrame();
    Input::FeedTouch(3, TouchPhase::Began, {540, 460});
    m_Scene.Update();
    Input::BeginFrame();
    Input::FeedTouch(3, TouchPhase::Ended, {540, 460});
    m_Scene.Update();
    EXPECT_EQ(m_Clicks, (std::vector<std::string>{"B"}));
}

TEST_F(PointerRouterTest, ATouchBeganAndEndedBetweenTwoFramesStillClicks)
{
    MakeButton("B", *m_Canvas, {0, -500}, {400, 200});
    Input::BeginFrame();
    Input::FeedTouch(3, TouchPhase::Began, {540, 460});
    Input::FeedTouch(3, TouchPhase::Ended, {540, 460});
    m_Scene.Update();
    Input::BeginFrame();
    m_Scene.Update();
    EXPECT_EQ(m_Clicks, (std::vector<std::string>{"B"}));
}

TEST_F(PointerRouterTest, ScaledCanvasesAreHitWhereTheyAreDrawn)
{
    // A 540 x 960 display showing the 1080 x 1920 layout at half size.
    Graphics::Current().SetDisplaySize({540, 960});
    m_Camera->OrthographicSize = 480.0f;
    m_Canvas->LocalScale = {0.5f, 0.5f, 1.0f};
    MakeButton("Corner", *m_Canvas, {440, -860}, {200, 200});
    // The button's centre, (980, 1820) in the layout measured from the top left.
    Tap({490, 960 - 910});
    EXPECT_EQ(m_Clicks, (std::vector<std::string>{"Corner"}));
}

TEST_F(PointerRouterTest, GroupsBlockOrPassTapsAndCanSwitchTheirButtonsOff)
{
    struct Case {
        bool BlocksRaycasts;
        bool Interactable;
        std::vector<std::string> Clicks;
    };
    const Case cases[] = {
        {true, true, {"InGroup"}},
        {true, false, {}},        // seen and hit, but nothing under it reacts
        {false, true, {"Below"}}, // the tap goes through, as while a screen fades
        {false, false, {"Below"}},
    };
    MakeButton("Below", *m_Canvas, {0, 0}, {400, 200});
    GameObject& screen = CreateUiObject(m_Scene, "Screen", m_Canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    CanvasGroup& group = screen.AddComponent<CanvasGroup>();
    MakeButton("InGroup", screen.transform(), {0, 0}, {400, 200});
    for (const Case& c : cases) {
        group.BlocksRaycasts = c.BlocksRaycasts;
        group.Interactable = c.Interactable;
        m_Clicks.clear();
        Tap({540, 960});
        EXPECT_EQ(m_Clicks, c.Clicks) << "blocks " << c.BlocksRaycasts << ", interactable " << c.Interactable;
    }
}

TEST_F(PointerRouterTest, AClippedButtonTakesTapsOnlyInsideItsMask)
{
    MakeButton("Below", *m_Canvas, {0, 0}, {800, 200});
    GameObject& mask = CreateUiObject(m_Scene, "Mask", m_Canvas, {0.5f, 0.5f}, {-200, 0}, {400, 200});
    mask.AddComponent<RectMask>();
    // Half of it sticks out of the mask to the right.
    MakeButton("Clipped", mask.transform(), {200, 0}, {400, 200});
    Tap({540 - 100, 960});
    Tap({540 + 100, 960});
    EXPECT_EQ(m_Clicks, (std::vector<std::string>{"Clipped", "Below"}));
}

TEST_F(PointerRouterTest, ADraggedObjectKeepsThePointerUntilReleaseAndGetsTheVelocity)
{
    GameObject& card = CreateUiObject(m_Scene, "Card", m_Canvas, {0.5f, 0.5f}, {0, 0}, {200, 200});
    card.AddComponent<Image>();
    Draggable& drag = card.AddComponent<Draggable>();
    MakeButton("Elsewhere", *m_Canvas, {0, -600}, {400, 200});
    std::vector<std::string> seen;
    PointerEvent last;
    drag.Pressed = [&](const PointerEvent& e) {
        seen.push_back("press");
        last = e;
    };
    drag.Dragged = [&](const PointerEvent& e) {
        seen.push_back("drag");
        last = e;
    };
    drag.Released = [&](const PointerEvent& e) {
        seen.push_back(e.Over ? "release over" : "release off");
        last = e;
    };

    Frame(Press, {540, 960});
    EXPECT_EQ(m_Router->Captured(), &drag);
    // Down the screen 40 pixels a frame, off the card and over the button.
    for (int i = 1; i <= 10; ++i) {
        Frame(Move, {540, 960 - 40.0f * static_cast<float>(i)});
    }
    EXPECT_EQ(last.PressPosition, glm::vec2(540, 960));
    EXPECT_EQ(last.Delta, glm::vec2(0, -40));
    // In the canvas: the camera looks at its centre, one unit a pixel.
    ASSERT_TRUE(last.LocalPoint(*m_Canvas).has_value());
    EXPECT_NEAR(last.LocalPoint(*m_Canvas)->y, -400.0f, 1e-3f);
    Frame(Release, {540, 560});
    EXPECT_EQ(seen.size(), 12u);
    EXPECT_EQ(seen.back(), "release off");
    EXPECT_NEAR(last.Velocity.y, -40.0f / 0.016f, 1.0f);
    EXPECT_NEAR(last.LocalVelocity(*m_Canvas).y, -40.0f / 0.016f, 1.0f);
    EXPECT_EQ(m_Router->Captured(), nullptr);
    EXPECT_TRUE(m_Clicks.empty());
}

} // namespace
