#pragma once
// The pictures of the tutorial hints, drawn by code when a hint is created (no image files):
// a gloved hand pointing with its index finger, and the ring a fingertip leaves on the glass.
// Both are RGBA8 textures with soft (anti-aliased) edges and a dark outline, so they read on
// light skies and dark ground alike.
#include <memory>

#include "platform/math/Vector2.h"

namespace platform {
class Texture;
}

namespace kickabout {

struct HandPicture {
  std::shared_ptr<platform::Texture> texture;
  /// The fingertip in the picture, as a fraction of its size from the bottom-left (a pivot).
  platform::Vector2 tip{0.5f, 1.0f};
};

/// A pointing hand `width` × `height` pixels, the finger tilted `tiltDegrees` clockwise from
/// straight up (negative tilts to the left), mirrored left-right when `mirror`.
HandPicture MakePointingHand(int width, int height, float tiltDegrees, bool mirror);

/// A ring `size` pixels across, white with a soft dark rim, transparent inside and outside.
std::shared_ptr<platform::Texture> MakeTouchRing(int size);

}  // namespace kickabout
