#pragma once
// One confetti piece of the goal burst: a small UI image thrown upwards that tumbles, grows to
// its size and falls until it passes `deactivationY` (a screen height in pixels), then hides
// itself for reuse. Positions and speeds are in its parent's (the burst emitter's) units.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class Image;
}

namespace kickabout {

enum class GlitterScaleMode { Grow = 0, Stable = 1 };

class Glitter : public platform::Component {
  KB_COMPONENT(Glitter, platform::Component)

 public:
  float deactivationY = 0.0f;
  float fallSpeed = 0.0f;  // positive is upwards
  float sideSpeed = 0.0f;
  float rotationX = 0.0f, rotationY = 0.0f, rotationZ = 0.0f;  // degrees per second
  float endScale = 1.0f;
  float scaleSpeed = 0.4f;
  GlitterScaleMode scaleMode = GlitterScaleMode::Stable;
  platform::Ref<platform::Image> image;

  void Awake() override;
  void Update() override;
  /// Starts the piece at a random x in [minX, maxX] and height actY with random colour,
  /// spin, throw and size.
  void Activate(float minX, float maxX, float actY, float deacY);

  static void Describe(platform::TypeBuilder<Glitter>& t);
};

}  // namespace kickabout
