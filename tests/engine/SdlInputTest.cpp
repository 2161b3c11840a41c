#include "GlTestSupport.h"

#include "engine/core/input/Input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace Corvane::Engine;
using namespace Corvane::Engine::Testing;

namespace {

// Events pushed into SDL's queue come out of the platform as this frame's input.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(TestPlatform(), nullptr) << GlError();
        Input::Reset();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { Input::Reset(); }

    void Frame()
    {
        Input::BeginFrame();
        ASSERT_TRUE(TestPlatform()->PumpEvents());
    }
    static void Key(SDL_Keycode key)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlInputTest, EscapeBackspaceAndTheAndroidBackKeyAreTheBackKey)
{
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        Key(key);
        Frame();
        EXPECT_TRUE(Input::BackKeyDown()) << key;
        Frame();
        EXPECT_FALSE(Input::BackKeyDown()) << key;
    }
    Key(SDLK_a);
    Frame();
    EXPECT_FALSE(Input::BackKeyDown());
}

TEST_F(SdlInputTest, TheLeftButtonIsAPointerInPixelsFromTheBottomLeft)
{
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(100, WindowHeight - 200));
    const Input::Pointer p = Input::PrimaryPointer();
    EXPECT_TRUE(p.Down);
    EXPECT_TRUE(p.Held);

    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Mouse(SDL_MOUSEBUTTONUP, 120, 210);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreNotCountedTwice)
{
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_TOUCH_MOUSEID);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 4;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SDL_PushEvent(&finger);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).Position, glm::vec2(WindowWidth * 0.5f, WindowHeight * 0.75f));
}

// Leaving the game's window, or a phone sending it to the background, tells the game,
// which saves the store: it may be killed next without another word.
TEST_F(SdlInputTest, LosingFocusTellsTheGameItIsLeft)
{
    int leaves = 0;
    TestPlatform()->OnLeaving = [&leaves] { ++leaves; };
    struct Case {
        Uint32 Type;
        Uint8 WindowEvent;
        int Leaves;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, 0},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, 1},
        {SDL_APP_WILLENTERBACKGROUND, 0, 1},
        {SDL_APP_TERMINATING, 0, 1},
    };
    for (const Case& c : cases) {
        const int before = leaves;
        SDL_Event e{};
        e.type = c.Type;
        e.window.event = c.WindowEvent;
        SDL_PushEvent(&e);
        Frame();
        EXPECT_EQ(leaves - before, c.Leaves) << c.Type << " " << int(c.WindowEvent);
    }
    TestPlatform()->OnLeaving = nullptr;
}

} // namespace
