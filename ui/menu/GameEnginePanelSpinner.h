#pragma once
// The busy overlay a panel shows (template "GameEnginePanelSpinner"): a label and an image that
// turns at -360 degrees per second about the view axis. A non-zero `sortOrder` makes its canvas
// draw above others with that order.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class Text;
class Transform;
}  // namespace platform

namespace kickabout {

class GameEnginePanelSpinner : public platform::Component {
  KB_COMPONENT(GameEnginePanelSpinner, platform::Component)

 public:
  static constexpr float kDegreesPerSecond = -360.0f;
  platform::Ref<platform::Text> label;
  platform::Ref<platform::GameObject> image;
  int sortOrder = 0;
  /// Current angle of the image, degrees.
  float angle = 0.0f;

  void Awake() override;
  void Update() override;
  static void Describe(platform::TypeBuilder<GameEnginePanelSpinner>& t);
};

}  // namespace kickabout
