#pragma once
// Turns one finger's movement into up/down/left/right swipes. The owner (the main menu) feeds
// it the touch through StartTouch/UpdateTouch/EndTouch and switches detection with
// `reportSwipe`; receivers subscribe to OnSwipe.
//
// A swipe needs more than `minDistanceForSwipe` pixels along one axis, measured from where the
// touch began or from where the previous swipe was reported; the larger axis decides the
// direction and a tie counts as horizontal.
#include "game/striker/SwipeData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Vector2.h"

namespace kickabout {

class SwipeDetector : public platform::Component {
  KB_COMPONENT(SwipeDetector, platform::Component)

 public:
  /// Latest position of the finger, screen pixels.
  platform::Vector2 fingerDownPosition;
  /// Position at the start of the swipe or at the last reported swipe, screen pixels.
  platform::Vector2 fingerUpPosition;
  /// Report only when the finger lifts.
  bool detectSwipeOnlyAfterRelease = false;
  /// Movement along one axis needed for a swipe, pixels.
  float minDistanceForSwipe = 20.0f;
  /// After a reported swipe, ignore the rest of the touch.
  bool touchUpBetweenSwipes = true;
  /// A touch is being followed.
  bool inAction = false;
  /// Detection switched on by the owner.
  bool reportSwipe = false;

  /// Receivers of swipes. One event per detector rather than one for the whole program, so
  /// two menus (or two tests) never hear each other's swipes.
  platform::Event<const SwipeData&> OnSwipe;

  void StartTouch(platform::Vector2 position);
  void UpdateTouch(platform::Vector2 position);
  void EndTouch(platform::Vector2 position);
  void ResetTouch() { inAction = false; }

  static void Describe(platform::TypeBuilder<SwipeDetector>& t);

 private:
  /// Reports a swipe when the movement is long enough; true when one was reported.
  bool DetectSwipe();
};

}  // namespace kickabout
