#pragma once
// The frame rate the debug overlays show: the frame time smoothed over about ten frames
// (deltaTime += (frame time - deltaTime) * 0.1), shown as whole frames per second, at most 99.
namespace kickabout {

struct GameEngineFrameRate {
  static constexpr int kMaxShown = 99;
  /// Smoothed frame time in seconds (0 until the first frame).
  float deltaTime = 0.0f;

  void Add(float frameTime) { deltaTime += (frameTime - deltaTime) * 0.1f; }
  /// Whole frames per second of the smoothed time, 0..99 (99 before any frame time).
  int Rate() const {
    if (!(deltaTime > 0.0f)) return kMaxShown;
    const float fps = 1.0f / deltaTime;
    return fps >= static_cast<float>(kMaxShown) ? kMaxShown : static_cast<int>(fps);
  }
};

}  // namespace kickabout
