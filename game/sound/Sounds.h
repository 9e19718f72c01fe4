#pragma once
// The game's sound effects, one clip field of the scene's AudioBox each.
#include <cstdint>
#include <optional>
#include <string_view>

namespace kickabout {

enum class Sounds : std::int32_t {
  Goal = 0,
  Kick = 1,
  Bounce = 2,
  Whistle = 3,
  Pole = 4,
  BallBurst = 5,
  WaterSplash = 6,
  Swipe = 7,
  Zoom = 8,
  Explosion = 9,
  Star = 10,
  Buzz = 11,
  Start = 12,
  PopUp = 13,
  Cannon = 14,
  Spin = 15,
  Sand = 16,
  Bumper = 17,
  Boing = 18,
  Hole = 19,
};

/// "Goal", "Kick", ...; "" for a value outside the table.
const char* SoundName(Sounds sound);
/// The value named "BallBurst" or by its clip's resource name "ball_burst" (letter case and
/// underscores ignored); nothing for another name.
std::optional<Sounds> SoundFromName(std::string_view name);

}  // namespace kickabout
