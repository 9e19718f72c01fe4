#pragma once
// Shot counter and wind display of the play screen. The wind arrow points along the wind
// (+90 degrees for wind to the left, -90 to the right) and sways between 70 and 100 degrees
// on that side while there is wind.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "presentation/hud/WindDirection.h"

namespace platform {
class Text;
}

namespace kickabout {

class InfoPanel : public platform::Component {
  KB_COMPONENT(InfoPanel, platform::Component)

 public:
  platform::Ref<platform::Transform> windIndicator;
  platform::Ref<platform::Text> labelShots;
  platform::Ref<platform::Text> labelWindSpeed;
  WindDirection windDirection = WindDirection::None;
  int windSpeed = 0;
  /// Indicator rotation, sway destination (degrees) and sway speed (degrees per second).
  float rotation = 0.0f;
  float rotationDestination = 0.0f;
  float rotationSpeed = 0.0f;
  /// Seconds left before the indicator starts moving towards the destination.
  float timeBeforeChangeRotation = 0.0f;

  void Update() override;

  /// Shots label ": <shot>/<par>".
  void ShowShots(int shot, int par);
  /// Wind label ": <|speed|>" and the indicator's side.
  void ShowWind(int speed);

  static void Describe(platform::TypeBuilder<InfoPanel>& t);

 private:
  void NewRotationChange();
  void TurnIndicator();
};

}  // namespace kickabout
