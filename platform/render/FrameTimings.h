#pragma once
// Where one rendered frame's time went, for benchmarks and the side-by-side comparison.
// Collected only when asked for (RenderOptions::frameTimings, or KICKABOUT_FRAME_TIMINGS=FILE,
// which also writes a summary of the run to FILE at shutdown). CPU figures are wall time on the
// main thread; GPU figures come from GL timer queries and arrive two frames late (they are never
// waited for), so gpu* of a frame describe the frame drawn two before it. All in milliseconds.
namespace platform {

struct FrameTimings {
  // Main thread.
  double overlayBuildMs = 0;  // OverlaySource::BuildOverlay of every source (UI layout, meshes)
  double camerasMs = 0;       // issuing the cameras' draws
  double overlayDrawMs = 0;   // uploading and issuing the one overlay batch
  double presentMs = 0;       // scaling, the copy to the window (only when one is needed)
  double waitMs = 0;          // waiting for the frame before last to finish (bounded queue)
  double paceMs = 0;          // sleeping to the frame rate (offscreen runs without a fixed dt)
  double swapMs = 0;          // SDL_GL_SwapWindow
  // Rasteriser (timer queries).
  double gpuCamerasMs = 0;  // the clear and every camera
  double gpuOverlayMs = 0;
  double gpuPresentMs = 0;
  // What was issued this frame.
  int drawCalls = 0;
  int fullScreenPasses = 0;  // clears and copies that touch the whole frame
};

}  // namespace platform
