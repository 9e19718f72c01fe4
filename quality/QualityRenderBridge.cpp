/*
 * Looks the render system up afresh on every call and keeps no copy of a setting. A value sent
 * while there is no render system is therefore dropped, and the caller has to send it again once
 * one exists; the false result is the only sign of that.
 */
#include "quality/QualityRenderBridge.h"

#include "platform/render/RenderSystem.h"

namespace kickabout {

bool QualityRenderBridge::SetRenderScale(float scale) {
  platform::RenderSystem* rs = platform::RenderSystem::Get();
  if (!rs) return false;
  rs->SetRenderScale(scale);
  return true;
}

bool QualityRenderBridge::SetAntiAliasing(int samples) {
  platform::RenderSystem* rs = platform::RenderSystem::Get();
  if (!rs) return false;
  rs->SetAntiAliasing(samples);
  return true;
}

bool QualityRenderBridge::SetVSyncCount(int count) {
  platform::RenderSystem* rs = platform::RenderSystem::Get();
  if (!rs) return false;
  rs->SetVSyncCount(count);
  return true;
}

float QualityRenderBridge::renderScale() {
  const platform::RenderSystem* rs = platform::RenderSystem::Get();
  return rs ? rs->renderScale() : 1.0f;
}

int QualityRenderBridge::antiAliasing() {
  const platform::RenderSystem* rs = platform::RenderSystem::Get();
  return rs ? rs->antiAliasing() : 0;
}

// A render system without a GL context also answers false, so false alone does not prove that a
// graphics processor is drawing.
bool QualityRenderBridge::softwareRasterizer() {
  const platform::RenderSystem* rs = platform::RenderSystem::Get();
  return rs && rs->hasGL() && rs->softwareRasterizer();
}

}  // namespace kickabout
