#pragma once
// The animated hands of the aim and zoom hints. A marker (one finger, or two for the pinch)
// moves again and again along its gesture: the aiming hand presses at its start point and
// drags away, the two fingers spread apart. `cycle` seconds per repetition; the motion is
// given in canvas units relative to each marker's place in the template.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Vector2.h"

namespace platform {
class RectTransform;
}

namespace kickabout {

class HandHint final : public platform::Component {
  KB_COMPONENT(HandHint, platform::Component)

 public:
  /// The moving markers and, for each, where it travels in one repetition.
  std::vector<platform::Ref<platform::RectTransform>> fingers;
  std::vector<platform::Vector2> travel;
  float cycle = 1.6f;
  float time = 0.0f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  static void Describe(platform::TypeBuilder<HandHint>& t);

 private:
  void Place();
  std::vector<platform::Vector2> start_;
};

}  // namespace kickabout
