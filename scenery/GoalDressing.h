#pragma once
// The look of every goal in the level, set up when the level starts: white posts and bars that
// frame the open mouth, a net of thin cords over the back, the roof and the far side with a
// faint veil behind them, and a soft shadow on the ground under the frame. The goal's own
// crossbar and back-wall meshes are hidden; their colliders stay exactly as they are.
//
// Reads the goal as the level writer builds it: a "Crossbar" child (the roof, its collider
// `depth` wide) and a "Net" child (the back wall) on the side away from the mouth.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Color.h"

namespace kickabout {

class Goal;

class GoalDressing : public platform::Component {
  KB_COMPONENT(GoalDressing, platform::Component)

 public:
  platform::Color postColor{1, 1, 1, 1};
  platform::Color netColor{0.94f, 0.96f, 1.0f, 1};
  platform::Color veilColor{1, 1, 1, 0.22f};
  platform::Color shadowColor{0, 0, 0, 0.28f};
  float postWidth = 0.22f;  // world units
  float cordWidth = 0.05f;
  float mesh = 0.35f;  // gap between the net's cords

  void Start() override { Dress(); }
  /// Dresses every goal of the scene once (later calls do nothing). Returns how many.
  int Dress();
  /// Dresses one goal; false (with a log line) when it lacks its crossbar or net.
  bool DressGoal(Goal& goal);

  static void Describe(platform::TypeBuilder<GoalDressing>& t);

 private:
  bool dressed_ = false;
  int count_ = 0;
};

}  // namespace kickabout
