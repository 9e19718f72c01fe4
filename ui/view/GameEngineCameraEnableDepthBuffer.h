#pragma once
// Makes the camera on its object render a depth texture (for effects that read scene depth),
// when it first becomes active. Cameras that always keep their depth need nothing.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class GameEngineCameraEnableDepthBuffer : public platform::Component {
  KB_COMPONENT(GameEngineCameraEnableDepthBuffer, platform::Component)

 public:
  /// Whether the camera renders a depth texture after Start (false without a camera).
  bool depthEnabled() const { return depthEnabled_; }
  void Start() override;

 private:
  bool depthEnabled_ = false;
};

}  // namespace kickabout
