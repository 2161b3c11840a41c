/*
 * Checks how a layout drawn for 1080x1920 is fitted to other screen shapes. The canvas is
 * stretched to cover the screen, which would distort its content, so elements are counter-scaled
 * horizontally and follow the screen height alone. Screen size and top inset have to be set before
 * a ScaledCanvas is built, because its constructor wakes the scene and the tests read the
 * resulting rectangles right away.
 */
#include "ShellWorld.h"

#include "shell/GUIManager.h"

#include <gtest/gtest.h>

using namespace ShellTest;

namespace {

using Engine::CreateUiObject;

// A reference-sized canvas with one scaled element of each kind, a background and a notch-aware title.
struct ScaledCanvas {
    explicit ScaledCanvas(Engine::Scene& scene)
    {
        Engine::GameObject& canvas = CreateUiObject(scene, "Canvas", nullptr, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
        canvas.AddComponent<Engine::Canvas>();
        canvas.AddComponent<GFX::CanvasScaler>();
        Canvas = &Engine::EnsureRectTransform(canvas);
        // The tag argument is passed only for its type, which names the scaler to add. All three
        // elements share one offset and size, so a single set of expected numbers fits them.
        auto element = [&](const char* name, auto tag) -> Engine::RectTransform& {
            Engine::GameObject& o = CreateUiObject(scene, name, &canvas.transform(), {0.5f, 0.5f}, {300, -400}, {200, 100});
            o.AddComponent<decltype(tag)>();
            return Engine::EnsureRectTransform(o);
        };
        Button = &element("Button", GFX::ButtonScaler{});
        Image = &element("Image", GFX::ImageScaler{});
        Text = &element("Text", GFX::TextScaler{});
        Engine::GameObject& background = CreateUiObject(scene, "Background", &canvas.transform(), {0.5f, 0.5f}, {0, 0}, {1080, 1920});
        background.AddComponent<GFX::BackgroundCounterscaler>();
        Background = &Engine::EnsureRectTransform(background);
        // Anchored to the middle of the top edge, so -100 means 100 units below it.
        Engine::GameObject& title = CreateUiObject(scene, "Title", &canvas.transform(), {0.5f, 1.0f}, {0, -100}, {800, 120});
        title.AddComponent<GFX::MoveBelowNotch>();
        Title = &Engine::EnsureRectTransform(title);
        // Comes last, once every object and component is in place.
        scene.Awake();
    }
    // These point into objects of the scene passed in, so the scene has to outlive this struct.
    Engine::RectTransform* Canvas;
    Engine::RectTransform* Button;
    Engine::RectTransform* Image;
    Engine::RectTransform* Text;
    Engine::RectTransform* Background;
    Engine::RectTransform* Title;
};

TEST(Scaling, ElementsKeepTheirProportionsAndGrowWithTheHeight)
{
    struct Case {
        const char* Name;
        int Width;
        int Height;
        int TopInset;
        float K;
        bool MovedBelowNotch;
    };
    // K is the height ratio divided by the width ratio. For 1536x2048 that is 1.0667 / 1.4222 =
    // 0.75, for 1200x1920 it is 1 / 1.1111 = 0.9.
    const Case cases[] = {
        {"9:16", 1080, 1920, 0, 1.0f, false},  {"9:19.5 with a notch", 1080, 2340, 90, 1.21875f, true},
        {"3:4", 1536, 2048, 0, 0.75f, false},  {"taller", 1080, 2400, 0, 1.25f, false},
        {"wider", 1200, 1920, 0, 0.9f, false},
    };
    for (const Case& c : cases) {
        Services services(c.Width, c.Height);
        Engine::Screen::SetTopInset(c.TopInset);
        Engine::Scene scene;
        ScaledCanvas ui(scene);
        const float W = static_cast<float>(c.Width), H = static_cast<float>(c.Height);
        EXPECT_NEAR(GFX::GUIManager::CounterScale(), c.K, 1e-5f) << c.Name;
        EXPECT_NEAR(GFX::ManualScaler::ScaleRatioX(), W / 1080.0f, 1e-6f) << c.Name;
        EXPECT_NEAR(GFX::GUIManager::ScaleRatioY(), H / 1920.0f, 1e-6f) << c.Name;
        // The reference layout covers the screen exactly.
        const Engine::RectF screen = ui.Canvas->WorldRect();
        EXPECT_NEAR(screen.Width, W, 1e-2f) << c.Name;
        EXPECT_NEAR(screen.Height, H, 1e-2f) << c.Name;
        const float byHeight = H / 1920.0f;
        // The height ratio applies to both directions. At 1536x2048 it is 1.0667, so 200x100 is
        // drawn as 213.33x106.67, and the offset of 300 from the centre becomes 320.
        for (const Engine::RectTransform* element : {ui.Button, ui.Image, ui.Text}) {
            const Engine::RectF drawn = element->WorldRect();
            EXPECT_NEAR(drawn.Width, 200.0f * byHeight, 1e-2f) << c.Name << " " << element->gameObject().Name();
            EXPECT_NEAR(drawn.Height, 100.0f * byHeight, 1e-2f) << c.Name;
            EXPECT_NEAR(drawn.Center().x - screen.Center().x, 300.0f * byHeight, 1e-2f) << c.Name;
            EXPECT_NEAR(drawn.Center().y - screen.Center().y, -400.0f * byHeight, 1e-2f) << c.Name;
        }
        // The background still spans the screen; its children would inherit k.
        EXPECT_NEAR(ui.Background->WorldRect().Width, W, 1e-2f) << c.Name;
        EXPECT_NEAR(ui.Background->LocalScale.Get().x, c.K, 1e-5f) << c.Name;
        // A notch moves the title 70 units further down. The 1080x2400 row shows that a tall
        // screen without an inset does not.
        EXPECT_FLOAT_EQ(ui.Title->AnchoredPosition.Get().y, c.MovedBelowNotch ? -170.0f : -100.0f) << c.Name;
    }
}

TEST(Scaling, OnlyMoreThanTenPixelsLostAtTheTopIsANotch)
{
    struct Case {
        Engine::RectF SafeArea;
        bool Notch;
    };
    const Case cases[] = {
        {{0, 0, 1080, 1910}, false},                                 // exactly 10 at the top
        {{0, 0, 1080, 1909}, true},                                  // 11
        {{0, 0, 1080, 1920}, false},  {{0, 120, 1080, 1800}, false}, // only a strip at the bottom
        {{0, 120, 1080, 1700}, true},                                // both
    };
    for (const Case& c : cases) {
        // What is lost at the top is 1920 - (Y + Height). A safe area starting at 120 with height
        // 1800 loses nothing there, while height 1700 loses 100.
        EXPECT_EQ(GFX::MoveBelowNotch::HasNotch(c.SafeArea, 1920.0f), c.Notch) << c.SafeArea.Y << " " << c.SafeArea.Height;
    }
    // Repeats the boundary through the real component: an inset of 10 leaves the title alone, 11
    // moves it.
    for (const auto& [inset, moved] : {std::pair{10, false}, {11, true}}) {
        Services services;
        Engine::Screen::SetTopInset(inset);
        Engine::Scene scene;
        ScaledCanvas ui(scene);
        EXPECT_FLOAT_EQ(ui.Title->AnchoredPosition.Get().y, moved ? -170.0f : -100.0f) << inset;
    }
}

TEST(Scaling, ScaleUiObjectCounterScalesHorizontallyOnly)
{
    Services services(1080, 2340);
    Engine::Scene scene;
    Engine::Transform& t = scene.CreateGameObject("FinalImage").transform();
    // Starts from 3 to show that the old scale is replaced, not multiplied: x becomes (2340 /
    // 1920) / (1080 / 1080) = 1.21875, and y and z return to 1.
    t.LocalScale = {3.0f, 3.0f, 3.0f};
    GFX::GUIManager::ScaleUiObject(t);
    EXPECT_EQ(t.LocalScale, glm::vec3(1.21875f, 1.0f, 1.0f));
}

} // namespace
