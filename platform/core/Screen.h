#pragma once
// The screen (window or offscreen surface) the game draws on. The render backend keeps the
// size current; tests set everything directly.
#include "platform/math/Rect.h"

namespace platform {

enum class ScreenOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  /// Landscape when wider than high, else portrait, unless set explicitly.
  static ScreenOrientation orientation();
  /// In pixels, origin bottom left. The whole screen unless set.
  static Rect safeArea();
  static bool fullScreen();

  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetOrientation(ScreenOrientation o);  // Unknown returns to the derived value
  static void SetSafeArea(const Rect& area);         // zero size returns to the whole screen
  static void SetFullScreen(bool fullScreen);
};

}  // namespace platform
