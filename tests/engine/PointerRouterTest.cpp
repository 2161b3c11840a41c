#include "engine/core/input/Input.h"
#include "engine/core/null/NullGraphics.h"
#include "engine/core/render/Camera.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Canvas.h"
#include "engine/core/ui/Graphic.h"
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

} // namespace
