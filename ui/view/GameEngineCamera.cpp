/*
 * Turns the design's vertical field of view into a horizontal one, then back into the vertical
 * angle that keeps this width on the current screen. UpdateCameraFOV_VerticalMinus reads the
 * screen, runs both conversions, logs the result and writes it to the cameras. The tangents of the
 * half angles scale with the aspect ratio, the angles themselves do not, hence the pairs of tan
 * and atan.
 */
#include "ui/view/GameEngineCamera.h"

#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"

namespace kickabout {

namespace {
constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;

const char* OrientationName(platform::ScreenOrientation o) {
  switch (o) {
    case platform::ScreenOrientation::Portrait:
      return "Portrait";
    case platform::ScreenOrientation::PortraitUpsideDown:
      return "PortraitUpsideDown";
    case platform::ScreenOrientation::LandscapeLeft:
      return "LandscapeLeft";
    case platform::ScreenOrientation::LandscapeRight:
      return "LandscapeRight";
    default:
      return "Unknown";
  }
}
}  // namespace

void GameEngineCamera::Describe(platform::TypeBuilder<GameEngineCamera>& t) {
  t.Field("designTimeVerticalFieldOfView", &GameEngineCamera::designTimeVerticalFieldOfView)
      .Field("designTimeWidth", &GameEngineCamera::designTimeWidth)
      .Field("designTimeHeight", &GameEngineCamera::designTimeHeight);
}

float GameEngineCamera::DesignHorizontalFieldOfViewRadians() const {
  // The negated comparisons reject NaN along with zero and negative sizes.
  if (!(designTimeWidth > 0.0f) || !(designTimeHeight > 0.0f)) {
    platform::Log::Warning("GameEngineCamera: the design size is not positive; using 16:9");
    return 2.0f *
           std::atan(16.0f / 9.0f * std::tan(designTimeVerticalFieldOfView * 0.5f * kDeg2Rad));
  }
  // 60 degrees at 1136 x 640: tan(30) * 1.775 is about 1.025, which gives roughly 91.4 degrees,
  // returned in radians.
  return 2.0f * std::atan(designTimeWidth / designTimeHeight *
                          std::tan(designTimeVerticalFieldOfView * 0.5f * kDeg2Rad));
}

float GameEngineCamera::VerticalFieldOfViewForAspect(float aspect) const {
  // NaN fails the comparison; infinity passes it and needs the second test, or the angle would
  // become zero.
  if (!(aspect > 0.0f) || !std::isfinite(aspect)) {
    platform::Log::Warning(
        "GameEngineCamera: no usable screen aspect ratio; keeping the design field of view");
    return designTimeVerticalFieldOfView;
  }
  const float hFov = DesignHorizontalFieldOfViewRadians();
  // With the default design a 4:3 screen gives 1.025 / 1.333, about 0.769, and so roughly 75.1
  // degrees.
  return 2.0f * std::atan(std::tan(hFov * 0.5f) / aspect) * kRad2Deg;
}

float GameEngineCamera::UpdateCameraFOV_VerticalMinus(platform::Camera* camera) {
  const int w = platform::Screen::width();
  const int h = platform::Screen::height();
  // A height of zero becomes aspect 0, for which VerticalFieldOfViewForAspect returns the design
  // angle.
  const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 0.0f;
  hFOVInRads = DesignHorizontalFieldOfViewRadians();
  const float vFov = VerticalFieldOfViewForAspect(aspect);
  platform::Log::Info("GameEngineCamera: Screen resolution change. Recomputing aspect ratio (" +
                      std::to_string(aspect) + ") and field of view (" + std::to_string(vFov) +
                      ")");
  platform::Log::Info(std::string("GameEngineCamera: Orientation ") +
                      OrientationName(platform::Screen::orientation()) +
                      " w/h: " + std::to_string(w) + "/" + std::to_string(h));
  if (camera) {
    camera->fieldOfView = vFov;
  } else {
    for (platform::Camera* c : platform::Camera::allCameras()) c->fieldOfView = vFov;
  }
  return vFov;
}

}  // namespace kickabout
