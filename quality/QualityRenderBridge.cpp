#include "quality/QualityRenderBridge.h"

#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"

namespace kickabout {

namespace {

// The run-time setters of the render system came later than its start-up options; a render
// system without them keeps its start-up values, and the bridge says so once per run.
template <class R>
bool CallSetRenderScale(R* rs, float scale) {
  if constexpr (requires { rs->SetRenderScale(scale); }) {
    rs->SetRenderScale(scale);
    return true;
  } else {
    (void)rs;
    (void)scale;
    return false;
  }
}

template <class R>
bool CallSetAntiAliasing(R* rs, int samples) {
  if constexpr (requires { rs->SetAntiAliasing(samples); }) {
    rs->SetAntiAliasing(samples);
    return true;
  } else {
    (void)rs;
    (void)samples;
    return false;
  }
}

template <class R>
bool CallSetVSyncCount(R* rs, int count) {
  if constexpr (requires { rs->SetVSyncCount(count); }) {
    rs->SetVSyncCount(count);
    return true;
  } else {
    (void)rs;
    (void)count;
    return false;
  }
}

template <class R>
float ReadRenderScale(const R* rs) {
  if constexpr (requires { rs->renderScale(); })
    return rs->renderScale();
  else
    return rs->options().renderScale;
}

template <class R>
int ReadAntiAliasing(const R* rs) {
  if constexpr (requires { rs->antiAliasing(); })
    return rs->antiAliasing();
  else {
    (void)rs;
    return 0;
  }
}

}  // namespace

bool QualityRenderBridge::SetRenderScale(float scale) {
  platform::RenderSystem* rs = platform::RenderSystem::Get();
  if (!rs) return false;
  if (!CallSetRenderScale(rs, scale)) {
    platform::Log::Warning(
        "GameEngineQuality: this renderer cannot change its render scale while running");
    return false;
  }
  return true;
}

bool QualityRenderBridge::SetAntiAliasing(int samples) {
  platform::RenderSystem* rs = platform::RenderSystem::Get();
  if (!rs) return false;
  if (!CallSetAntiAliasing(rs, samples)) {
    platform::Log::Warning(
        "GameEngineQuality: this renderer cannot change its anti-aliasing while running");
    return false;
  }
  return true;
}

bool QualityRenderBridge::SetVSyncCount(int count) {
  platform::RenderSystem* rs = platform::RenderSystem::Get();
  return rs && CallSetVSyncCount(rs, count);
}

float QualityRenderBridge::renderScale() {
  const platform::RenderSystem* rs = platform::RenderSystem::Get();
  return rs ? ReadRenderScale(rs) : 1.0f;
}

int QualityRenderBridge::antiAliasing() {
  const platform::RenderSystem* rs = platform::RenderSystem::Get();
  return rs ? ReadAntiAliasing(rs) : 0;
}

}  // namespace kickabout
