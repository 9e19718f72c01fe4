/*
 * Draws the ring afresh from a single clock, `age`. Restart sets it to zero, Update advances it,
 * and OnPopulateMesh turns it into a band that first grows to a full circle and then keeps its
 * length while its start point moves round.
 */
#include "presentation/scoreboard/RecordRing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "ui/shapes/GameEngineUIVertexHelper.h"

namespace kickabout {

void RecordRing::Describe(platform::TypeBuilder<RecordRing>& t) {
  t.Field("thickness", &RecordRing::thickness);
}

void RecordRing::Restart() {
  age = 0.0f;
  SetVerticesDirty();
}

// Half way through the sweep, at 0.3 s, this is 0.5; after 0.6 s it stays at 1.
float RecordRing::Swept() const { return std::clamp(age / SWEEP_TIME, 0.0f, 1.0f); }

void RecordRing::Update() {
  age += platform::Time::unscaledDeltaTime();  // dialogs run while the game may be paused
  SetVerticesDirty();
}

void RecordRing::OnPopulateMesh(platform::UiMesh& mesh) {
  InitCorners();
  const platform::Vector2 centre((BottomLeft.x + UpRight.x) * 0.5f,
                                 (BottomLeft.y + UpRight.y) * 0.5f);
  const float radius = std::min(UpRight.x - BottomLeft.x, UpRight.y - BottomLeft.y) * 0.5f;
  const float swept = Swept();
  // The segment count follows the drawn part, so segments keep about the same angle: a swept part
  // of 0.5 gives ceil(48 * 0.5) = 24.
  const int steps = std::max(1, static_cast<int>(std::ceil(static_cast<float>(STEPS) * swept)));
  if (radius <= 0.0f || swept <= 0.0f) {
    mesh.Clear();
    return;
  }
  // Zero until the sweep is done; at age 1.6 it is (1.6 - 0.6) * 0.8 = 0.8 radians.
  const float turn = std::max(0.0f, age - SWEEP_TIME) * TURN_SPEED;
  const float from = std::numbers::pi_v<float> * 0.5f - turn;  // starts at the top, runs clockwise
  const float to = from - 2.0f * std::numbers::pi_v<float> * swept;
  GameEngineUIVertexHelper::DrawCone(mesh, centre, {radius, radius}, radius * thickness, from, to,
                                     steps, color);
}

}  // namespace kickabout
