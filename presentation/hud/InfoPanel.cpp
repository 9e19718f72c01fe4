/*
 * Writes the shot and wind labels and animates the wind indicator. ShowWind sets the side and
 * starting angle, then Update repeats a cycle of waiting, turning to a random angle and choosing
 * the next one through NewRotationChange.
 */
#include "presentation/hud/InfoPanel.h"

#include <cstdlib>
#include <string>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/Text.h"

namespace kickabout {

void InfoPanel::Describe(platform::TypeBuilder<InfoPanel>& t) {
  t.Field("windIndicator", &InfoPanel::windIndicator)
      .Field("labelShots", &InfoPanel::labelShots)
      .Field("labelWindSpeed", &InfoPanel::labelWindSpeed);
}

void InfoPanel::ShowShots(int shot, int par) {
  if (labelShots) labelShots->SetText(": " + std::to_string(shot) + "/" + std::to_string(par));
}

void InfoPanel::ShowWind(int speed) {
  windSpeed = speed;
  if (labelWindSpeed) labelWindSpeed->SetText(": " + std::to_string(std::abs(speed)));
  if (speed < 0) {
    windDirection = WindDirection::Left;
    rotation = 90.0f;
  } else if (speed > 0) {
    windDirection = WindDirection::Right;
    rotation = -90.0f;
  } else {
    windDirection = WindDirection::None;
    rotation = 0.0f;
  }
  // The indicator snaps to its new angle at once, even in calm, when Update no longer moves it.
  // The first sway is chosen last because it depends on the direction and rotation set above.
  TurnIndicator();
  if (windDirection != WindDirection::None) NewRotationChange();
}

void InfoPanel::NewRotationChange() {
  timeBeforeChangeRotation = platform::Random::Range(0.5f, 2.0f);
  rotationDestination = platform::Random::Range(70.0f, 100.0f);
  if (windDirection == WindDirection::Right) rotationDestination = -rotationDestination;
  rotationSpeed = platform::Random::Range(5.0f, 10.0f);
  // The sign makes the sway run towards its destination: from 90 to 78 at 6 degrees per second the
  // speed becomes -6, and the turn takes two seconds.
  if (rotation > rotationDestination) rotationSpeed = -rotationSpeed;
}

void InfoPanel::Update() {
  if (windDirection == WindDirection::None) return;
  const float dt = platform::Time::deltaTime();
  if (timeBeforeChangeRotation > 0.0f) {
    timeBeforeChangeRotation -= dt;
    return;
  }
  rotation += rotationSpeed * dt;
  TurnIndicator();
  // The comparison follows the direction of travel, since a frame's step can pass the destination
  // without ever equalling it.
  const bool reached = rotationSpeed >= 0.0f ? rotation >= rotationDestination
                                             : rotation <= rotationDestination;
  if (reached) NewRotationChange();
}

void InfoPanel::TurnIndicator() {
  if (windIndicator) windIndicator->SetLocalRotation(platform::Quaternion::Euler(0, 0, rotation));
}

}  // namespace kickabout
