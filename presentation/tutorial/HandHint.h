#pragma once
// The animated hands of the aim and zoom hints. A marker (one finger, or two for the pinch)
// moves again and again along its gesture: the aiming hand presses at its start point and
// drags away, the two fingers spread apart. `cycle` seconds per repetition; the motion is
// given in canvas units relative to each marker's place in the template.
//
// When created, the hint draws its own pictures (HandPicture): each marker shows a touch ring
// and carries a gloved pointing hand whose fingertip sits on it. The hand reaches in from
// below and to the right of the marker (for the second finger of a pinch, from the left), so
// it covers neither the ball above-left of the aim marker nor the kicker beside the ball. The
// ring shows while the finger presses and drags, and fades at rest.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Vector2.h"

namespace platform {
class Image;
class RectTransform;
class Texture;
}  // namespace platform

namespace kickabout {

class HandHint final : public platform::Component {
  KB_COMPONENT(HandHint, platform::Component)

 public:
  static constexpr float PRESSED_SCALE = 0.9f;  // the hand while pressing, of its full size

  /// The moving markers and, for each, where it travels in one repetition.
  std::vector<platform::Ref<platform::RectTransform>> fingers;
  std::vector<platform::Vector2> travel;
  float cycle = 1.6f;
  float time = 0.0f;
  /// Size of each hand in canvas units, and its finger's tilt from straight up (degrees,
  /// negative to the left: the hand then reaches in from the lower right).
  platform::Vector2 handSize{112, 140};
  float handTilt = -22.0f;

  /// The hand drawn on marker `i` (nullptr before Start or for a missing marker).
  platform::RectTransform* Hand(std::size_t i) const;
  /// The marker's touch ring.
  platform::Image* Ring(std::size_t i) const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  static void Describe(platform::TypeBuilder<HandHint>& t);

 private:
  void DressFingers();
  void Place();
  std::vector<platform::Vector2> start_;
  std::vector<platform::Ref<platform::RectTransform>> hands_;
  std::vector<platform::Ref<platform::Image>> rings_;
  bool dressed_ = false;
};

}  // namespace kickabout
