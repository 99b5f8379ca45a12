/*
 * Injects touch, key and window events and reads back what Input reports frame by frame. The tests
 * inject, call h.Frame() and then read, because phases advance by frames: a finger shows one phase
 * per frame, and further events of the same finger can wait for the next one. An ended or canceled
 * touch stays listed for one frame and is gone in the following one.
 */
#include <gtest/gtest.h>

#include "InputHarness.hpp"

namespace {
// The touch of a finger this frame; fails the test when it is not there.
Touch TouchOf(int fingerId) {
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).fingerId == fingerId) return Input::GetTouch(i);
    // ADD_FAILURE records the failure but does not stop the test, so the caller's checks still
    // run, against a default touch.
    ADD_FAILURE() << "no touch for finger " << fingerId;
    return {};
}
}  // namespace

TEST(TouchPhases, AFingerBeginsRestsMovesEndsAndIsDroppedOneFrameLater) {
    InputHarness h;
    Input::InjectTouch(3, TouchPhase::Began, {100, 200});
    h.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(TouchOf(3).phase, TouchPhase::Began);
    EXPECT_EQ(TouchOf(3).deltaPosition, Vector2(0, 0));

    h.Frame();
    EXPECT_EQ(TouchOf(3).phase, TouchPhase::Stationary);

    // Both moves fall into one frame, so the delta runs from (100, 200) to (130, 180): (30, -20),
    // not the last step's (20, -10).
    Input::InjectTouch(3, TouchPhase::Moved, {110, 190});
    Input::InjectTouch(3, TouchPhase::Moved, {130, 180});
    h.Frame();
    EXPECT_EQ(TouchOf(3).phase, TouchPhase::Moved);
    EXPECT_EQ(TouchOf(3).position, Vector2(130, 180));
    EXPECT_EQ(TouchOf(3).deltaPosition, Vector2(30, -20)) << "the frame's moves add up";

    h.Frame();
    EXPECT_EQ(TouchOf(3).phase, TouchPhase::Stationary);
    EXPECT_EQ(TouchOf(3).deltaPosition, Vector2(0, 0));

    // The lift brings its own position, 5 pixels right of the last move, and that is the one
    // reported.
    Input::InjectTouch(3, TouchPhase::Ended, {135, 180});
    h.Frame();
    EXPECT_EQ(TouchOf(3).phase, TouchPhase::Ended);
    EXPECT_EQ(TouchOf(3).position, Vector2(135, 180));

    h.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(TouchPhases, ATapWithinOneFrameStillShowsBeganThenEnded) {
    InputHarness h;
    Input::InjectTouch(0, TouchPhase::Began, {50, 50});
    // If the later event simply replaced the earlier one, code that polls once a frame would miss
    // the press.
    Input::InjectTouch(0, TouchPhase::Ended, {50, 50});
    h.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(TouchOf(0).phase, TouchPhase::Began);
    h.Frame();
    EXPECT_EQ(TouchOf(0).phase, TouchPhase::Ended);
    h.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(TouchPhases, ASecondTapOfTheSameFingerBeginsTheFrameAfterTheFirstEnds) {
    InputHarness h;
    Input::InjectTouch(0, TouchPhase::Began, {10, 10});
    h.Frame();
    Input::InjectTouch(0, TouchPhase::Ended, {10, 10});
    // The finger id is reused at once, so the new press has to wait while this frame still reports
    // the old touch as Ended.
    Input::InjectTouch(0, TouchPhase::Began, {20, 20});
    h.Frame();
    EXPECT_EQ(TouchOf(0).phase, TouchPhase::Ended);
    h.Frame();
    EXPECT_EQ(TouchOf(0).phase, TouchPhase::Began);
    EXPECT_EQ(TouchOf(0).position, Vector2(20, 20));
}

TEST(TouchPhases, TwoFingersKeepTheirIdsAndTheOrderTheyWentDown) {
    InputHarness h;
    // Finger 1 goes down first and so takes index 0: an index into the touches is not a finger id.
    Input::InjectTouch(1, TouchPhase::Began, {900, 100});
    Input::InjectTouch(0, TouchPhase::Began, {100, 100});
    h.Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);

    Input::InjectTouch(1, TouchPhase::Moved, {950, 100});
    Input::InjectTouch(0, TouchPhase::Canceled, {100, 100});
    h.Frame();
    EXPECT_EQ(TouchOf(1).phase, TouchPhase::Moved);
    EXPECT_EQ(TouchOf(0).phase, TouchPhase::Canceled);
    h.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(TouchOf(1).phase, TouchPhase::Stationary);
}

TEST(TouchPhases, MovesAndEndsOfAFingerThatIsNotDownAreIgnored) {
    InputHarness h;
    Input::InjectTouch(4, TouchPhase::Moved, {10, 10});
    Input::InjectTouch(4, TouchPhase::Ended, {10, 10});
    h.Frame();
    // A second frame, because an event held over from the first would only show here.
    h.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    Input::GetTouch(0);  // out of range: logged, not a crash
    EXPECT_FALSE(Log::Lines().empty());
}

TEST(Focus, LosingItCancelsHeldTouchesReleasesKeysAndTellsTheListeners) {
    InputHarness h;
    std::vector<bool> heard;
    // The listener holds a reference to heard, which is destroyed before h, so it has to be
    // removed before the test ends.
    const int id = InputSystem::AddFocusListener([&](bool on) { heard.push_back(on); });
    Input::InjectTouch(0, TouchPhase::Began, {10, 10});
    Input::InjectKey("d", true);
    h.Frame();
    // The key must be down already, or the release checked below would prove nothing.
    ASSERT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // focused() is checked straight after the event, the canceled touch and released key after the
    // next frame.
    h.Send(e);
    EXPECT_FALSE(InputSystem::focused());
    h.Frame();
    EXPECT_EQ(TouchOf(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetKeyUp("d"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    h.Send(e);
    EXPECT_TRUE(InputSystem::focused());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    InputSystem::RemoveFocusListener(id);
    InputSystem::SetFocused(false);
    EXPECT_EQ(heard.size(), 2u) << "a removed listener hears nothing";
    InputSystem::SetFocused(true);
}
