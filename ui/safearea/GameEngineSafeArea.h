#pragma once
// The screen's usable area (outside notches and rounded corners) in the fixed 1136 x 640
// reference space the safe-area components measure in: x from the left edge, y from the
// bottom, whatever the screen's real size.
//
// Desktops report the whole screen. A notch can be simulated with insets in reference units,
// read from the environment variable KICKABOUT_SAFE_AREA (the game's --safe-area option sets
// the same):
//     KICKABOUT_SAFE_AREA="left=44,right=44,top=0,bottom=21"
// Keys may be left out (0); each value lies from 0 to half the reference size on its axis. A
// malformed value is logged once and ignored (the whole screen counts). Main thread only.
#include <string>

#include "platform/math/Math.h"

namespace platform {
class RectTransform;
}

namespace kickabout {

struct SafeAreaInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const SafeAreaInsets&) const = default;
};

class GameEngineSafeArea {
 public:
  static constexpr float kReferenceWidth = 1136.0f;
  static constexpr float kReferenceHeight = 640.0f;
  static constexpr const char* kEnvironmentVariable = "KICKABOUT_SAFE_AREA";

  /// The safe area in reference units: the screen's own safe area, narrowed by the simulated
  /// insets when they are set.
  static platform::Rect GetSafeArea();
  /// Parses "left=44,right=44,top=0,bottom=21"; false (and `out` untouched) for anything else.
  [[nodiscard]] static bool ParseInsets(const std::string& text, SafeAreaInsets& out);
  /// The simulated insets in force (all 0 when none or malformed).
  static SafeAreaInsets SimulatedInsets();
  /// An element's rectangle on the screen, in reference units.
  static platform::Rect ElementRect(const platform::RectTransform& rect);
  /// Local units of the element's parent per reference unit along an axis (0 x, 1 y).
  static float ReferenceToLocal(const platform::RectTransform& rect, int axis);

 private:
  // The last environment text seen and what it parsed to: it is read every frame by every
  // safe-area component, and a bad value is reported once, not every frame.
  static inline std::string lastText_;
  static inline SafeAreaInsets lastInsets_{};
};

}  // namespace kickabout
