#pragma once
// Gives the UI image on its object the five-pointed star picture (white with a grey rim, so the
// image's colour tints it: gold for earned stars, grey for the best run's). Stars below a
// Scoreboard share that scoreboard's picture; others make their own.
#include <memory>

#include "platform/core/Component.h"

namespace platform {
class Texture;
}

namespace kickabout {

class StarShape : public platform::Component {
  KB_COMPONENT(StarShape, platform::Component)

 public:
  /// Side of the star picture in pixels.
  static constexpr int kTextureSize = 96;

  void Awake() override;

  /// A star picture pointing up: RGBA8, white inside, grey rim, transparent outside, with
  /// anti-aliased edges. `size` in pixels (at least 8).
  static std::shared_ptr<platform::Texture> MakeStarTexture(int size);
};

}  // namespace kickabout
