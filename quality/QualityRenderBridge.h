#pragma once
// Hands the quality service's choices to the renderer of the running game: the fraction of the
// screen the cameras draw at (the render resolution) and the scene's multisample count.
// Without a render system (headless runs, tools) the calls do nothing and report false.
namespace kickabout {

class QualityRenderBridge {
 public:
  /// Cameras draw at `scale` (0.1..1) of the frame size from the next frame on.
  static bool SetRenderScale(float scale);
  /// The 3D scene is drawn with `samples` (0, 2, 4, 8) samples per pixel from the next frame on.
  static bool SetAntiAliasing(int samples);
  /// A window waits for `count` (0, 1, 2) display refreshes per frame; offscreen runs ignore it.
  static bool SetVSyncCount(int count);
  /// The renderer's current values; 1 and 0 without a render system.
  static float renderScale();
  static int antiAliasing();
  /// Whether the GL context draws on the processor (Mesa's llvmpipe and the like).
  static bool softwareRasterizer();
};

}  // namespace kickabout
