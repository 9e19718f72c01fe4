#pragma once
// Scene-wide look: ambient light and linear fog. A scene sets them in its "settings" object:
//   "settings": {"render": {"ambientLight": [0.4,0.4,0.45], "fog": true, "fogColor": "#a0b0c0",
//                           "fogStartDistance": 20, "fogEndDistance": 80}}
// which the render system applies whenever a scene is loaded (missing keys keep the defaults).
#include <nlohmann/json_fwd.hpp>

#include "platform/math/Color.h"

namespace platform {

class RenderSettings {
 public:
  static Color ambientLight();
  static void SetAmbientLight(const Color& c);
  static bool fog();
  static void SetFog(bool on);
  static Color fogColor();
  static void SetFogColor(const Color& c);
  /// Linear fog: none up to start, full fog colour at end (world units from the camera).
  static float fogStartDistance();
  static float fogEndDistance();
  static void SetFogDistances(float start, float end);

  /// Back to the defaults (grey-blue ambient, no fog).
  static void Reset();
  /// Reset, then apply the "render" object of a scene's settings (bad values are logged).
  static void Apply(const nlohmann::json& sceneSettings);
};

}  // namespace platform
