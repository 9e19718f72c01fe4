// Touches, keys, mouse and controllers as the InputSystem reports them frame by frame.
#include <SDL.h>

#include "InputTestFixture.h"
#include "platform/core/Application.h"
#include "platform/input/Input.h"

namespace platform::testing {
namespace {

// Follows one finger through its whole life, one frame per step: each event is injected first,
// then Frames(1) runs, and only then is the result read. The frames without an event matter as
// much as the others, because the phase has to fall back to Stationary by itself.
TEST_F(InputTest, TouchGoesThroughBeganStationaryMovedEnded) {
  input->InjectTouchBegin(7, {100, 200});
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 7);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, (Vector2{100, 200}));

  Frames(1);  // no event: the finger stands still
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2{});

  input->InjectTouchMove(7, {110, 195});
  Frames(1);
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  // The delta is measured from the previous frame, 110 - 100 = 10 and 195 - 200 = -5, while
  // startPosition keeps the point where the finger went down.
  EXPECT_EQ(t.deltaPosition, (Vector2{10, -5}));
  EXPECT_EQ(t.startPosition, (Vector2{100, 200}));

  input->InjectTouchMove(7, {110, 195});  // a move to the same place is no movement
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  input->InjectTouchEnd(7);
  Frames(1);
  // An ended touch stays in the list for the one frame that reports it, so the count is still 1
  // here and drops to 0 a frame later. Code that polls once per frame can therefore see the end.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{110, 195}));
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

// A touch has one phase per frame, so a tap injected before a single frame has its end put off.
// Everything queued behind that end waits with it: frame 1 shows finger 0 Began, frame 2 shows 0
// Ended and 1 Began, frame 3 shows 1 Cancelled, and frame 4 is empty.
TEST_F(InputTest, BeginAndEndBeforeOneFrameStillShowBothPhases) {
  input->InjectTap(0, {50, 50});
  input->InjectTouchBegin(1, {300, 300});
  input->InjectTouchCancel(1);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1) << "events after the deferred end wait too, in order";
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  // FindTouch looks up by finger id where GetTouch takes a position in the list, so these checks
  // hold whatever order the two touches are stored in.
  EXPECT_EQ(input->FindTouch(0)->phase, TouchPhase::Ended);
  EXPECT_EQ(input->FindTouch(1)->phase, TouchPhase::Began);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(input->FindTouch(1)->phase, TouchPhase::Cancelled);
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SecondTapAtTheSamePlaceCountsAsMultiTap) {
  input->InjectTap(0, {50, 50});
  // The tap needs two frames for Began and Ended and is gone in the third, so the next begin with
  // finger 0 is a new touch and not a continuation.
  Frames(3);
  // The second tap lands 5 to the right and 2 up from the first, so being near is enough to count
  // as the same place.
  input->InjectTouchBegin(0, {55, 52});
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
}

// Press and release arrive before the same frame, and the release is held back so that both edges
// can be seen: frame 1 has down and held, frame 2 has up alone, frame 3 has nothing.
TEST_F(InputTest, KeyEdgesLastOneFrameAndQuickPressIsNotLost) {
  input->InjectKeyDown(Key::Space);
  input->InjectKeyUp(Key::Space);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  EXPECT_FALSE(Input::GetKeyUp(Key::Space));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Space));
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyUp(Key::Space));

  input->InjectKeyDown(Key::A);
  Frames(3);
  EXPECT_TRUE(Input::GetKey(Key::A));
  EXPECT_FALSE(Input::GetKeyDown(Key::A)) << "held, not pressed again";
  EXPECT_TRUE(Input::anyKey());
}

TEST_F(InputTest, F11AndAltEnterToggleFullScreen) {
  // Screen is reached through static calls, so the starting mode is set here and does not depend
  // on what ran before.
  Screen::SetFullScreen(false);
  input->InjectKeyDown(Key::F11);
  Frames(1);
  EXPECT_TRUE(Screen::fullScreen());
  // F11 is released in the same frame in which Alt and Return go down, so the switch back to
  // windowed comes from the key pair alone.
  input->InjectKeyUp(Key::F11);
  input->InjectKeyDown(Key::LeftAlt);
  input->InjectKeyDown(Key::Return);
  Frames(1);
  EXPECT_FALSE(Screen::fullScreen());
  input->InjectKeyDown(Key::Return);  // already down: no second toggle
  Frames(1);
  EXPECT_FALSE(Screen::fullScreen());
}

TEST_F(InputTest, MouseActsAsFingerZeroWithoutTouchScreen) {
  // Everything up to the switch further down relies on this default, so the test stops here if it
  // does not hold.
  ASSERT_TRUE(input->mouseSimulatesTouch());
  input->InjectMouseMove({40, 30});
  input->InjectMouseButton(0, true);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), (Vector2{40, 30}));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{40, 30}));

  input->InjectMouseMove({60, 30});
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{20, 0}));

  input->InjectMouseButton(0, false);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

  // The right button and plain movement are no touches.
  input->InjectMouseButton(1, true);
  input->InjectMouseMove({10, 10});
  // The ended touch of the left button has left the list by now, so a count of zero speaks for the
  // right button and the movement alone.
  Frames(2);
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::touchCount(), 0);

  input->SetMouseSimulatesTouch(false);
  input->InjectMouseButton(0, true);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ControllersConnectWithNameAndReportButtonEdgesAndAxes) {
  // The number 4 is the controller's id and not an index: the list holds a single joystick, yet it
  // is found under 4.
  input->InjectControllerConnected(4, "Pad Four");
  Frames(1);
  ASSERT_EQ(input->joysticks().size(), 1u);
  EXPECT_EQ(input->GetJoystick(4)->name(), "Pad Four");
  input->InjectControllerButton(4, GamepadButton::A, true);
  input->InjectControllerAxis(4, GamepadAxis::LeftY, 2.0f);
  Frames(1);
  EXPECT_TRUE(input->GetJoystick(4)->GetButtonDown(GamepadButton::A));
  EXPECT_FLOAT_EQ(input->GetJoystick(4)->GetAxis(GamepadAxis::LeftY), 1.0f) << "clamped";
  Frames(1);
  EXPECT_TRUE(input->GetJoystick(4)->GetButton(GamepadButton::A));
  EXPECT_FALSE(input->GetJoystick(4)->GetButtonDown(GamepadButton::A));
  // After the disconnect the lookup by id answers null, so callers have to check its result.
  input->InjectControllerDisconnected(4);
  Frames(1);
  EXPECT_EQ(input->GetJoystick(4), nullptr);
}

// Uses a runtime of its own on which StartInput is never called, so there is no system behind the
// static queries. They still have to answer: no touches, no keys, a zero position, and a Cancelled
// touch for an index that does not exist.
TEST(InputWithoutSystem, QueriesAreNeutral) {
  Runtime runtime{RuntimeOptions{.fixedFrameTime = 0.02f}};
  EXPECT_EQ(Input::system(), nullptr);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey(Key::A));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Cancelled);
  EXPECT_EQ(Input::mousePosition(), Vector2{});
}

// ---- SDL's events, pushed into SDL's own queue

class InputSdlTest : public InputTest {
 protected:
  // SetUp passes this answer to StartInput, which is the only difference from the injected tests.
  bool UseSdl() const override { return true; }
  // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a negative
  // value on error, so comparing with 1 catches both failures. SDL copies the event, which lets
  // callers change and push the same struct again.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
};

TEST_F(InputSdlTest, MouseAndFingerPositionsAreFlippedToBottomLeftOrigin) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = 100;
  e.button.y = 50;  // 50 below the top edge
  Push(e);
  Frames(1);
  // SDL counts y down from the top of the 600 high screen, so 50 becomes 600 - 50 = 550.
  EXPECT_EQ(Input::mousePosition(), (Vector2{100, 550}));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 550}));

  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 123456789;
  // SDL gives finger positions as fractions of the window: 0.25 * 800 = 200 across, and (1 - 0.1)
  // * 600 = 540 after the flip.
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.1f;
  Push(f);
  Frames(1);
  // The left mouse button is still held and counts as a touch too, but it began a frame earlier.
  // Searching for the Began phase therefore picks out the new finger.
  const Touch* finger = nullptr;
  for (const Touch& t : Input::touches())
    if (t.phase == TouchPhase::Began) finger = &t;
  ASSERT_NE(finger, nullptr);
  EXPECT_NEAR(finger->position.x, 200.0f, 1e-3);
  EXPECT_NEAR(finger->position.y, 540.0f, 1e-3);
  EXPECT_TRUE(Input::touchSupported());
}

// Only the scancode is filled in and the key symbol stays zero, so keys have to be recognised by
// their place on the keyboard.
TEST_F(InputSdlTest, KeysByScancodeAndQuitRequest) {
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.state = SDL_PRESSED;
  k.key.keysym.scancode = SDL_SCANCODE_0;
  Push(k);
  k.key.keysym.scancode = SDL_SCANCODE_LEFT;
  Push(k);
  k.key.keysym.scancode = SDL_SCANCODE_0;
  k.key.repeat = 1;  // auto-repeat is no new press
  Push(k);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(Key::Digit0));
  EXPECT_TRUE(Input::GetKeyDown(Key::LeftArrow));
  Frames(1);
  EXPECT_TRUE(Input::GetKey(Key::Digit0));
  EXPECT_FALSE(Input::GetKeyDown(Key::Digit0));

  EXPECT_FALSE(runtime.quitRequested());
  SDL_Event q{};
  q.type = SDL_QUIT;
  Push(q);
  Frames(1);
  EXPECT_TRUE(runtime.quitRequested());
}

}  // namespace
}  // namespace platform::testing
