#pragma once
// One swipe as SwipeDetector reports it.
#include "platform/math/Vector2.h"

namespace kickabout {

enum class SwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

struct SwipeData {
  /// The finger's latest position (screen pixels) when the swipe was reported.
  platform::Vector2 StartPosition;
  /// Where the measured movement began: the touch's start or the previous reported swipe.
  platform::Vector2 EndPosition;
  SwipeDirection Direction = SwipeDirection::Up;
};

}  // namespace kickabout
