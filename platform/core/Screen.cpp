/*
 * Holds the screen's values in one function-local static that the setters write and the getters
 * read. An unset orientation or safe area is worked out at read time, so it follows later size
 * changes.
 */
#include "platform/core/Screen.h"

#include <algorithm>

namespace platform {
namespace {
struct ScreenState {
  int width = 1280, height = 720;
  float dpi = 96.0f;
  ScreenOrientation orientation = ScreenOrientation::Unknown;
  Rect safeArea;
  bool fullScreen = false;
};
ScreenState& S() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
ScreenOrientation Screen::orientation() {
  if (S().orientation != ScreenOrientation::Unknown) return S().orientation;
  // A square screen counts as landscape.
  return S().width >= S().height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}
Rect Screen::safeArea() {
  const Rect& r = S().safeArea;
  // An area without width or height means unset; at 1280 by 720 the result is {0, 0, 1280, 720}.
  if (r.width <= 0 || r.height <= 0) return {0, 0, static_cast<float>(S().width), static_cast<float>(S().height)};
  return r;
}
bool Screen::fullScreen() { return S().fullScreen; }
void Screen::SetSize(int width, int height) {
  // At least 1, so a ratio of the two sizes never divides by zero.
  S().width = std::max(1, width);
  S().height = std::max(1, height);
}
void Screen::SetDpi(float dpi) { S().dpi = dpi > 0 ? dpi : 96.0f; }
void Screen::SetOrientation(ScreenOrientation o) { S().orientation = o; }
void Screen::SetSafeArea(const Rect& area) { S().safeArea = area; }
void Screen::SetFullScreen(bool fullScreen) { S().fullScreen = fullScreen; }

}  // namespace platform
