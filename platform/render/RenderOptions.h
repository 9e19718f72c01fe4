#pragma once
// How the render system starts: which backend, the surface size, and what to do at the end.
#include <string>

namespace platform {

struct RenderOptions {
  enum class Mode {
    Auto,       // a window when DISPLAY or WAYLAND_DISPLAY is set, else offscreen
    Null,       // no GL at all (--headless): cameras and projections still work
    Offscreen,  // SDL's offscreen driver with EGL; no display server needed
    Window,     // a resizable, high-DPI aware SDL window
  };
  Mode mode = Mode::Auto;
  int width = 1280, height = 720;  // window or surface size in pixels
  std::string screenshotPath;      // non-empty: the last frame is written here as PNG at shutdown
  float renderScale = 1;           // 0.1..1: cameras draw at this fraction of the size, then
                                   // it is scaled up (overlays always draw at full size)
  int antiAliasing = 0;            // samples per pixel of the cameras' scene: 0 (off), 2, 4 or 8
  bool fullscreen = false;
  bool frameTimings = false;  // collect FrameTimings every frame (RenderSystem::lastFrameTimings)
  std::string title = "Kickabout";
};

}  // namespace platform
