/*
 * Pins down how fed touch and mouse events read back within a frame and across frames. Each test
 * opens a frame with BeginFrame, feeds events, then queries; the next BeginFrame ages phases,
 * clears button edges and drops finished touches. Input is static, so the order of these calls is
 * what the tests really check.
 */
#include "engine/core/input/Input.h"

#include <gtest/gtest.h>

using namespace Corvane::Engine;

namespace {

// Resets on both sides, so no touch or button leaks in from another test or out to the next.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, ATouchGoesThroughItsPhasesAndLeavesAfterItEnds)
{
    Input::BeginFrame();
    Input::FeedTouch(7, TouchPhase::Began, {10, 10});
    // Moving in the frame it began still reads as began, at the new place.
    Input::FeedTouch(7, TouchPhase::Moved, {12, 15});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).Position, glm::vec2(12, 15));

    Input::BeginFrame();
    // Nothing was fed in this frame, so a touch that is still held turns from began to stationary.
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary);
    Input::FeedTouch(7, TouchPhase::Moved, {20, 15});
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    // The delta runs from the last position of the frame before, (12, 15), to (20, 15).
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, glm::vec2(8, 0));

    Input::BeginFrame();
    Input::FeedTouch(7, TouchPhase::Ended, {21, 15});
    // An ended touch stays readable for the frame in which it ends; the next BeginFrame removes
    // it.
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::PrimaryPointer().Up);

    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, ATouchThatBeginsAndEndsInOneFrameReadsAsBeganThenEnded)
{
    Input::BeginFrame();
    Input::FeedTouch(4, TouchPhase::Began, {10, 10});
    Input::FeedTouch(4, TouchPhase::Ended, {11, 12});
    ASSERT_EQ(Input::TouchCount(), 1);
    // The end is held back one frame so that a reader polling once per frame sees both phases, yet
    // the position already follows the end event.
    EXPECT_TRUE(Input::PrimaryPointer().Down);
    EXPECT_EQ(Input::GetTouch(0).Position, glm::vec2(11, 12));

    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::PrimaryPointer().Up);

    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);

    // The same finger down again before the late end: the new touch is not ended by it.
    Input::FeedTouch(5, TouchPhase::Began, {1, 1});
    Input::FeedTouch(5, TouchPhase::Canceled, {1, 1});
    Input::FeedTouch(5, TouchPhase::Began, {2, 2});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    // One stationary touch shows that the second began replaced the cancelled touch and discarded
    // its pending end; otherwise this frame would read as ended or canceled.
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary);
}

TEST_F(InputTest, TheFirstTouchIsThePrimaryPointerOverTheMouse)
{
    Input::BeginFrame();
    // The mouse goes down first, which shows that touch wins by kind and not by order of arrival.
    Input::FeedMouseButton(0, true, {500, 500});
    Input::FeedTouch(1, TouchPhase::Began, {30, 40});
    Input::FeedTouch(2, TouchPhase::Began, {60, 70});
    const Input::Pointer p = Input::PrimaryPointer();
    EXPECT_EQ(p.Position, glm::vec2(30, 40));
    EXPECT_TRUE(p.Down);
    // The pressed mouse button is not counted as a touch.
    EXPECT_EQ(Input::TouchCount(), 2);
}

TEST_F(InputTest, APressAndReleaseInOneFrameReadAsBoth)
{
    Input::BeginFrame();
    Input::FeedMouseButton(0, true, {5, 5});
    Input::FeedMouseButton(0, false, {5, 5});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Down and up are edges kept for the whole frame, while this is the state after the last
    // event.
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

} // namespace
