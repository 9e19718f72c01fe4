#pragma once
// Game time of the running Runtime. Frame time and fixed step are scaled by the time scale;
// "real" and "unscaled" values are not. In fixed-frame-time mode real time advances by the fixed
// frame time too, so runs repeat exactly.
namespace platform {

class Time {
 public:
  /// Scaled duration of the current frame (inside FixedUpdate: the fixed step).
  static float deltaTime();
  static float unscaledDeltaTime();
  /// Scaled time since start at the beginning of this frame (inside FixedUpdate: fixed time).
  static float time();
  static float unscaledTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  /// Catch-up limit of one frame, 0.333 s unless changed.
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static float realtimeSinceStartup();
  static int frameCount();
  /// Frames per second the loop paces itself to; -1 means unpaced.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool inFixedTimeStep();
};

}  // namespace platform
