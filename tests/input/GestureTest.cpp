// Pan, pinch and tap recognisers fed by injected touches through the InputSystem.
#include <map>
#include <memory>

#include "InputTestFixture.h"
#include "platform/input/PanGestureRecognizer.h"
#include "platform/input/ScaleGestureRecognizer.h"
#include "platform/input/TapGestureRecognizer.h"

namespace platform::testing {
namespace {

// Records what the recognisers report: gestures made with Add share one tally per state and one
// ordered log. Neither is reset between steps, so expected counts are running totals unless a test
// clears them.
class InputGestureTest : public InputTest {
 protected:
  // Registers a recogniser with its default settings; tests adjust them afterwards, before the
  // first touch. A test that assigns its own onStateUpdated takes that gesture out of counts and
  // log.
  template <class G>
  std::shared_ptr<G> Add() {
    auto g = std::make_shared<G>();
    g->onStateUpdated = [this](GestureRecognizer& r) {
      ++counts[r.state()];
      log.push_back(r.state());
    };
    input->AddGesture(g);
    return g;
  }
  /// Moves fingers in `steps` frames from their positions to the targets.
  void Drag(const std::vector<std::pair<int, std::pair<Vector2, Vector2>>>& fingers, int steps) {
    // Starts at 1 so that the first frame already moves and the last lands exactly on the target:
    // 100 pixels in 5 steps are 20 a frame.
    for (int s = 1; s <= steps; ++s) {
      float t = static_cast<float>(s) / static_cast<float>(steps);
      // All fingers move before the frame runs, so the recognisers see them move together.
      for (const auto& [id, path] : fingers)
        input->InjectTouchMove(id, Vector2::Lerp(path.first, path.second, t));
      Frames(1);
    }
  }
  // Reading a state with [] inserts a zero entry, so empty() proves that nothing was reported only
  // if no count was read before.
  std::map<GestureState, int> counts;
  std::vector<GestureState> log;
};

TEST_F(InputGestureTest, TwoFingerPinchReportsScaleRelativeToStart) {
  auto pinch = Add<ScaleGestureRecognizer>();
  input->InjectTouchBegin(0, {300, 300});
  input->InjectTouchBegin(1, {400, 300});
  Frames(2);
  EXPECT_EQ(pinch->state(), GestureState::Possible);
  // Both fingers move 50 pixels outwards, so the gap goes from 100 to 200 and the midpoint stays
  // at (350, 300).
  Drag({{0, {{300, 300}, {250, 300}}}, {1, {{400, 300}, {450, 300}}}}, 10);
  EXPECT_EQ(counts[GestureState::Began], 1);
  EXPECT_GE(counts[GestureState::Executing], 1);
  // Measured against the 100 pixels at touch-down, not the wider gap at which the pinch was
  // recognised: 200 / 100 = 2.
  EXPECT_NEAR(pinch->scale(), 2.0f, 1e-4);
  EXPECT_NEAR(pinch->distance(), 200.0f, 1e-3);
  EXPECT_EQ(pinch->focus(), (Vector2{350, 300}));

  // Pinching back in: the multiplier of one frame is below 1.
  input->InjectTouchMove(0, {275, 300});
  input->InjectTouchMove(1, {425, 300});
  Frames(1);
  // The gap is now 425 - 275 = 150. Against the previous frame's 200 that is 0.75, against the
  // starting 100 it is 1.5.
  EXPECT_NEAR(pinch->scaleMultiplier(), 150.0f / 200.0f, 1e-4);
  EXPECT_NEAR(pinch->scale(), 1.5f, 1e-4);

  // Lifting one of the two fingers is enough to end the pinch.
  input->InjectTouchEnd(1);
  Frames(1);
  EXPECT_EQ(pinch->state(), GestureState::Ended);
  EXPECT_EQ(counts[GestureState::Ended], 1);
}

TEST_F(InputGestureTest, PinchBelowThresholdIsNotRecognised) {
  auto pinch = Add<ScaleGestureRecognizer>();  // 0.15 units = 14.4 px at 96 dpi
  input->InjectTouchBegin(0, {300, 300});
  input->InjectTouchBegin(1, {400, 300});
  Frames(1);
  // Only one finger moves, widening the gap by 10 pixels, which is short of the 14.4 needed.
  Drag({{1, {{400, 300}, {410, 300}}}}, 2);
  EXPECT_EQ(pinch->state(), GestureState::Possible);
  EXPECT_TRUE(counts.empty());
}

TEST_F(InputGestureTest, PanNeedsTheRightTouchCount) {
  struct Case {
    const char* what;
    int minTouches, maxTouches, fingers;
    bool recognised;
  };
  const Case cases[] = {
      {"two-finger pan, one finger", 2, 10, 1, false},
      {"two-finger pan, two fingers", 2, 10, 2, true},
      {"one-finger pan, two fingers", 1, 1, 2, false},
      {"one-finger pan, one finger", 1, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so the tally and the previous case's recogniser have to go
    // first.
    counts.clear();
    input->ClearGestures();
    auto pan = Add<PanGestureRecognizer>();
    pan->minimumTouchCount = c.minTouches;
    pan->maximumTouchCount = c.maxTouches;
    std::vector<std::pair<int, std::pair<Vector2, Vector2>>> drag;
    for (int f = 0; f < c.fingers; ++f) {
      // Fingers start 50 pixels apart and all move by (100, 40), so the translation is the same
      // however many there are.
      Vector2 from{200.0f + 50.0f * static_cast<float>(f), 200};
      input->InjectTouchBegin(f, from);
      drag.push_back({f, {from, from + Vector2{100, 40}}});
    }
    Frames(1);
    Drag(drag, 5);
    EXPECT_EQ(counts[GestureState::Began], c.recognised ? 1 : 0);
    if (c.recognised) {
      EXPECT_NEAR(pan->translation().x, 100.0f, 1e-3);
      EXPECT_NEAR(pan->translation().y, 40.0f, 1e-3);
      EXPECT_NEAR(pan->delta().x, 20.0f, 1e-3) << "one frame's movement";
    } else if (c.fingers > c.maxTouches) {
      // Too many fingers make the pan fail outright; with too few, the test only requires that it
      // never begins.
      EXPECT_EQ(counts[GestureState::Failed], 1);
    }
    for (int f = 0; f < c.fingers; ++f) input->InjectTouchEnd(f);
    Frames(2);
    EXPECT_EQ(counts[GestureState::Ended], c.recognised ? 1 : 0);
  }
}

TEST_F(InputGestureTest, DoubleTapRecognisesOnTheSecondTapOnly) {
  auto tap = Add<TapGestureRecognizer>();
  tap->numberOfTapsRequired = 2;
  input->InjectTap(0, {100, 100});
  Frames(3);
  EXPECT_EQ(counts[GestureState::Ended], 0) << "one tap is not a double tap";
  EXPECT_EQ(tap->tapCount(), 1);
  // A few pixels off the first tap still counts as the same place, and the reported position is
  // that of the second tap.
  input->InjectTap(0, {104, 98});
  Frames(2);
  EXPECT_EQ(counts[GestureState::Ended], 1);
  // A tap goes straight to Ended: no Began is reported, nor anything for the first tap.
  EXPECT_EQ(log, std::vector<GestureState>{GestureState::Ended});
  EXPECT_EQ(tap->tapPosition(), (Vector2{104, 98}));
  Frames(2);
  EXPECT_EQ(counts[GestureState::Ended], 1);
}

TEST_F(InputGestureTest, TapsTooSlowTooFarOrTooLongDoNotCount) {
  auto tap = Add<TapGestureRecognizer>();
  tap->numberOfTapsRequired = 2;
  // Too long a pause between the taps (0.4 s = 20 frames).
  input->InjectTap(0, {100, 100});
  // 30 frames are 0.6 s, so the next tap comes too late to complete the pair.
  Frames(30);
  input->InjectTap(0, {100, 100});
  Frames(3);
  EXPECT_EQ(counts[GestureState::Ended], 0);
  // Held too long.
  input->InjectTouchBegin(0, {100, 100});
  Frames(30);
  input->InjectTouchEnd(0);
  Frames(2);
  // Failures add up over the whole test: one up to here and two at the end, so the far tap and the
  // two-finger touch together add exactly one.
  EXPECT_EQ(counts[GestureState::Failed], 1);
  // Second tap far from the first.
  input->InjectTap(0, {100, 100});
  Frames(3);
  input->InjectTap(0, {400, 100});
  Frames(3);
  EXPECT_EQ(counts[GestureState::Ended], 0);
  // A two-finger touch breaks the sequence.
  input->InjectTap(0, {100, 100});
  Frames(3);
  input->InjectTouchBegin(0, {100, 100});
  input->InjectTouchBegin(1, {200, 100});
  Frames(1);
  input->InjectTouchEnd(0);
  input->InjectTouchEnd(1);
  Frames(2);
  EXPECT_EQ(counts[GestureState::Ended], 0);
  EXPECT_EQ(counts[GestureState::Failed], 2);
}

TEST_F(InputGestureTest, RegisteredGesturesAreExclusiveUnlessAllowed) {
  for (bool allow : {false, true}) {
    SCOPED_TRACE(allow ? "pan allows all" : "exclusive");
    input->ClearGestures();
    auto pan = Add<PanGestureRecognizer>();
    pan->minimumTouchCount = 2;
    auto pinch = Add<ScaleGestureRecognizer>();
    pan->allowSimultaneousWithAll = allow;
    int panBegan = 0, pinchBegan = 0, pinchFailed = 0;
    // Replaces the handler set by Add, so that pan and pinch are counted apart.
    pan->onStateUpdated = [&](GestureRecognizer& g) {
      panBegan += g.state() == GestureState::Began;
    };
    pinch->onStateUpdated = [&](GestureRecognizer& g) {
      pinchBegan += g.state() == GestureState::Began;
      pinchFailed += g.state() == GestureState::Failed;
    };
    // Both fingers drift right first (a pan), then spread (a pinch).
    input->InjectTouchBegin(0, {300, 300});
    input->InjectTouchBegin(1, {400, 300});
    Frames(1);
    // The first drag moves both fingers 40 pixels right with the gap still at 100, which only a
    // pan can recognise. The second widens the gap to 200 around a fixed midpoint of 390, by which
    // time the pan has already begun.
    Drag({{0, {{300, 300}, {340, 300}}}, {1, {{400, 300}, {440, 300}}}}, 4);
    Drag({{0, {{340, 300}, {290, 300}}}, {1, {{440, 300}, {490, 300}}}}, 4);
    EXPECT_EQ(panBegan, 1);
    EXPECT_EQ(pinchBegan, allow ? 1 : 0);
    // When the pan is exclusive, the pinch is failed and does not merely wait for its turn.
    EXPECT_EQ(pinchFailed, allow ? 0 : 1);
    input->InjectTouchEnd(0);
    input->InjectTouchEnd(1);
    Frames(2);
  }
}

TEST_F(InputGestureTest, RemovedGestureIsNoLongerFed) {
  auto tap = Add<TapGestureRecognizer>();
  // The test still holds the recogniser, so the silence comes from its removal and not from the
  // object being gone.
  input->RemoveGesture(tap.get());
  input->InjectTap(0, {100, 100});
  Frames(3);
  EXPECT_TRUE(counts.empty());
}

}  // namespace
}  // namespace platform::testing
