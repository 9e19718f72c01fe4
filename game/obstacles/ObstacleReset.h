#pragma once
// Level start and restart for the devices: what the level controller calls from its
// Neutralize(), after the ball has been placed.
namespace platform {
class Color;
}

namespace kickabout {

class Ball;
class CourseDefinition;

class ObstacleReset {
 public:
  /// Hides the debris of every explosion manager, puts every see-saw level and still, brings
  /// back every explodable, lets every TNT barrel remove itself where ball selection is enabled
  /// (a blown-up barrel stays gone; inactive explodables and barrels included), hides splashes and
  /// ripples. Safe without a runtime or with none of these devices.
  static void NeutralizeAll();
  /// The course's sand colours on the ball's sand effect (nothing without a course or ball).
  static void ApplySandColours(Ball* ball, const CourseDefinition* course);
};

}  // namespace kickabout
