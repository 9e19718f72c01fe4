#pragma once
// The sky and what lies far behind a level, set up when the level starts from the course
// palette: the main camera's sky gradient (`skyTop` at the top of the view, `skyBottom` at the
// bottom), the fog colour (distant things fade towards the horizon), the course backdrop picture
// (`backdrop`, a PNG in content, drawn at infinity through the camera's background sprite) and
// two ridges of hills between the level and the backdrop that move with parallax as the camera
// follows the ball.
//
// The game camera's background sprite is made here when the scene has none (a child of the
// camera); the camera's SetBackgroundSprite then shows the course's picture on it. Visual only:
// nothing here carries a collider.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Color.h"

namespace platform {
class SpriteRenderer;
class Texture;
}  // namespace platform

namespace kickabout {

class CourseBackdrop : public platform::Component {
  KB_COMPONENT(CourseBackdrop, platform::Component)

 public:
  platform::Color skyTop{0.33f, 0.60f, 0.92f, 1};
  platform::Color skyBottom{0.78f, 0.90f, 0.98f, 1};
  platform::Color fogColor{0.70f, 0.84f, 0.95f, 0};  // alpha 0: leave the scene's fog colour
  std::string backdrop;                              // e.g. "assets/backdrops/meadow.png"
  /// Alpha 0: leave the scene's ambient light. A night course lifts it so the kicker's kit
  /// and the ball keep their colours against a dark sky.
  platform::Color ambientLight{0.5f, 0.5f, 0.5f, 0};

  platform::Color nearHillBase{0.30f, 0.55f, 0.28f, 1}, nearHillCrest{0.45f, 0.70f, 0.36f, 1};
  platform::Color farHillBase{0.45f, 0.62f, 0.62f, 1}, farHillCrest{0.58f, 0.74f, 0.70f, 1};
  float nearHillZ = 30.0f, farHillZ = 80.0f;  // world z (the level lies at z = 0)
  float nearHillHeight = 12.0f, farHillHeight = 26.0f;
  bool hills = true;

  void Start() override { Apply(); }
  /// Sets up sky, backdrop and hills once (later calls do nothing).
  void Apply();
  /// The background sprite the backdrop is shown on (nullptr before Apply or without a camera).
  platform::SpriteRenderer* backdropSprite() const { return sprite_; }

  /// `picture` laid over a vertical gradient from `bottom` (its bottom row) to `top`: an
  /// opaque copy. Null for an empty picture.
  static std::shared_ptr<platform::Texture> ComposeOverSky(const platform::Texture& picture,
                                                           const platform::Color& bottom,
                                                           const platform::Color& top);

  static void Describe(platform::TypeBuilder<CourseBackdrop>& t);

 private:
  void BuildHills();
  bool applied_ = false;
  platform::SpriteRenderer* sprite_ = nullptr;
};

}  // namespace kickabout
