#pragma once
// The scene's directional light: shines along its object's forward (+z) axis. The first enabled
// one is used; the ambient term comes from RenderSettings.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {

class Light : public Component {
  KB_COMPONENT(Light, Component)

 public:
  Color color = Color::white();
  float intensity = 1.0f;

  /// World direction the light travels in.
  Vector3 direction() const;
  /// The first enabled light on an active object, or nullptr.
  static Light* main();

  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;

  static void Describe(TypeBuilder<Light>& t);
};

}  // namespace platform
