/*
 * Reads and writes the time state of the current Runtime and keeps none of its own, so a Runtime
 * must be current before these calls. While the state is marked as inside a fixed step,
 * deltaTime() and time() switch to the fixed values.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace platform {
namespace {
Runtime::TimeState& T() { return Runtime::Current().time(); }
}  // namespace

float Time::deltaTime() { return T().inFixed ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(T().inFixed ? T().fixedTime : T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  // Refused, not clamped: 0.00005 leaves the old step in place, while 0.0001 is accepted.
  if (seconds < 0.0001f) {
    Log::Warning("Time: fixed step " + std::to_string(seconds) + " is too small; keeping " +
                 std::to_string(T().fixedDeltaTime));
    return;
  }
  T().fixedDeltaTime = seconds;
}
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::timeScale() { return T().timeScale; }
// A negative scale is stored as 0.
void Time::SetTimeScale(float scale) { T().timeScale = std::max(0.0f, scale); }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { T().maximumDeltaTime = std::max(0.001f, seconds); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
int Time::frameCount() { return T().frameCount; }
int Time::targetFrameRate() { return T().targetFrameRate; }
// Zero and all negative rates become -1, so unpaced has a single stored value.
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps <= 0 ? -1 : fps; }
bool Time::inFixedTimeStep() { return T().inFixed; }

}  // namespace platform
