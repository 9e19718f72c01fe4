#include "ui/view/GameEngineCameraEnableDepthBuffer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace kickabout {

namespace {
// Cameras with a depth-texture switch get it turned on; cameras without one always draw into a
// target with a depth attachment, so their depth is there already.
template <class C>
bool EnableDepth(C& camera) {
  if constexpr (requires { camera.depthTextureMode; }) {
    if (!camera.depthTextureMode) camera.depthTextureMode = true;
    return true;
  } else {
    (void)camera;
    return true;
  }
}
}  // namespace

void GameEngineCameraEnableDepthBuffer::Start() {
  platform::Camera* camera = GetComponent<platform::Camera>();
  if (!camera) {
    platform::Log::Warning("GameEngineCameraEnableDepthBuffer: no camera on '" + name() + "'");
    return;
  }
  depthEnabled_ = EnableDepth(*camera);
}

}  // namespace kickabout
