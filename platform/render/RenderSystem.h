#pragma once
// The renderer: a platform::Subsystem that draws every enabled Camera (in ascending depth), then
// every registered OverlaySource (in ascending overlaySortOrder) on top, once per frame.
//
// Start it with StartRendering(runtime, options) — it adds the subsystem to the runtime and
// never fails hard: when no GL surface can be made it logs why and runs the null backend.
// Code that needs the renderer (the UI toolkit, tests) gets it with RenderSystem::Get(), which
// returns the current runtime's render system or nullptr when rendering was not started.
//
// It keeps Screen::SetSize / SetDpi current with the surface and applies Screen::fullScreen()
// to the window every frame. It does not read input events: the input system's event pump
// handles resize, fullscreen keys and window close through the Screen and Application facades.
// Main thread only.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/math/Color.h"
#include "platform/render/FrameTimings.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/RenderOptions.h"

namespace platform {

class Runtime;
class Camera;

class RenderSystem : public Subsystem {
 public:
  enum class Backend { Null, Offscreen, Window };

  /// Opens the backend the options ask for (falling back to Null on failure, with a log line).
  explicit RenderSystem(const RenderOptions& options);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// The current runtime's render system, or nullptr when none was started.
  static RenderSystem* Get();

  Backend backend() const;
  /// True when a GL context exists (Offscreen or Window).
  bool hasGL() const;
  /// The GL context's renderer ("" without one), and whether it draws on the processor (Mesa's
  /// llvmpipe and the like), where every pixel and every multisample costs CPU time.
  const std::string& rendererName() const;
  bool softwareRasterizer() const;
  const RenderOptions& options() const { return options_; }

  /// Overlays are not owned; remove them before they die. Adding twice is ignored. Their
  /// BuildOverlay runs every frame, also under the null backend (the list is then discarded),
  /// so layout code behaves the same headless.
  void AddOverlay(OverlaySource* source);
  void RemoveOverlay(OverlaySource* source);

  /// Size in pixels of the finished frame: the screen size. With renderScale < 1 the cameras
  /// draw into a smaller target that is scaled up to this; overlays draw at full size.
  int frameWidth() const;
  int frameHeight() const;
  /// The cameras draw at `scale` (clamped to 0.1..1) of the frame size from the next frame on
  /// (the quality service's render resolution).
  void SetRenderScale(float scale);
  float renderScale() const { return options_.renderScale; }
  /// Multisampling of the cameras' scene from the next frame on: 0 (off), 2, 4 or 8 samples
  /// per pixel (other counts round down to one of these; the GL's own maximum caps it).
  void SetAntiAliasing(int samples);
  int antiAliasing() const { return options_.antiAliasing; }
  /// Swap interval of a window: 0 (free running), 1 or 2 refreshes per frame. Offscreen
  /// surfaces keep their pacing.
  void SetVSyncCount(int count);
  /// Number of frames drawn so far.
  int frameCount() const { return frameCount_; }

  /// Reads back the last rendered frame as RGBA8, bottom row first, at the frame size. False
  /// (nothing read) with the null backend or before the first frame.
  [[nodiscard]] bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  /// One pixel of the last frame (frame coordinates, origin bottom-left); clear() when unknown.
  Color ReadPixel(int x, int y);
  /// Writes the last rendered frame as PNG (atomic: temp file then rename). False with a log
  /// line on failure or with the null backend.
  [[nodiscard]] bool SaveScreenshot(const std::string& path);

  /// Draws one frame now (what the frame loop calls). Offscreen runs without a fixed frame
  /// time sleep here to Time::targetFrameRate() (or KICKABOUT_FPS), like a window's vsync.
  void Render() override;

  /// Frames per second this render system paces to before each swap; 0 when it does not pace
  /// (a window's vsync and the frame loop do; headless runs draw nothing; a fixed frame time
  /// runs flat out; a target of -1 means unpaced). KICKABOUT_FPS=N overrides the target.
  int pacedFrameRate() const;

  /// Where the last frame's time went; nullptr unless timings were asked for
  /// (RenderOptions::frameTimings or KICKABOUT_FRAME_TIMINGS) or before the first GL frame.
  const FrameTimings* lastFrameTimings() const;
  /// Median and 95th percentile per stage of the frames so far, as "name median p95" lines;
  /// false (logged) when nothing was timed or the file cannot be written. Written atomically.
  [[nodiscard]] bool WriteTimingSummary(const std::string& path) const;
  /// Writes options().screenshotPath and the KICKABOUT_FRAME_TIMINGS summary if set, then
  /// releases GL objects.
  void Shutdown() override;

  /// Backend internals; defined in the .cpp files only.
  struct Impl;

 private:
  void Pace(std::chrono::steady_clock::time_point now);
  RenderOptions options_;
  std::unique_ptr<Impl> impl_;
  std::vector<OverlaySource*> overlays_;
  int frameCount_ = 0;
};

/// Adds a RenderSystem to the runtime and keeps RenderSettings in step with each loaded scene.
/// Returns false when a GL backend was asked for (or Auto) but it fell back to the null
/// backend; true otherwise. Either way every rendering call stays safe.
bool StartRendering(Runtime& runtime, const RenderOptions& options);

}  // namespace platform
