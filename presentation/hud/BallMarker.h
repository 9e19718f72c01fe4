#pragma once
// The ring round the ball while the player aims: a HUD image (a HudShape ring) kept centred on
// the ball's screen position, a little larger than the ball (its hollow middle never covers the
// ball), gently pulsing. Shown from the shot's set-up until the kick starts; hidden otherwise.
// Sits on the ring's own object below the HUD canvas; finds the game controller by tag.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace kickabout {

class GameManagement;

class BallMarker : public platform::Component {
  KB_COMPONENT(BallMarker, platform::Component)

 public:
  /// The ring's outer diameter as a multiple of the ball's on-screen diameter, and its least
  /// diameter in canvas units (so a far-away ball still gets a ring a finger can find).
  float diameterFactor = 2.4f;
  float minDiameter = 40.0f;
  /// Pulse: relative size change and cycles per second.
  float pulse = 0.08f;
  float pulseSpeed = 1.2f;

  /// Whether the ring is drawn this frame, and its outer diameter in screen pixels.
  bool isShown() const { return shown_; }
  float diameterPixels() const { return diameterPixels_; }

  void Start() override;
  void LateUpdate() override;
  static void Describe(platform::TypeBuilder<BallMarker>& t);

 private:
  void SetShown(bool shown);
  platform::Ref<GameManagement> gameManagement_;
  platform::Ref<platform::Image> image_;
  bool shown_ = false;
  float diameterPixels_ = 0.0f;
  float time_ = 0.0f;
};

}  // namespace kickabout
