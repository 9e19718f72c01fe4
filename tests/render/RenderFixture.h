#pragma once
// A fresh runtime with an empty scene and a small offscreen render surface. GL tests skip when
// no context can be made (the render system then runs its null backend).
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"

namespace rendertest {

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;

  void SetUp() override {
    platform::RegisterRenderTypes();
    runtime_ = std::make_unique<platform::Runtime>(platform::RuntimeOptions{.fixedFrameTime = 0.02f});
    runtime_->CreateEmptyScene("RenderTest");
  }
  void TearDown() override { runtime_.reset(); }

  /// Starts rendering in `mode`; false when no GL context could be made.
  bool StartGl(float renderScale = 1.0f) {
    platform::RenderOptions o;
    o.mode = platform::RenderOptions::Mode::Offscreen;
    o.width = kWidth;
    o.height = kHeight;
    o.renderScale = renderScale;
    return platform::StartRendering(*runtime_, o) && platform::RenderSystem::Get()->hasGL();
  }
  void StartNull(int w = kWidth, int h = kHeight) {
    platform::RenderOptions o;
    o.mode = platform::RenderOptions::Mode::Null;
    o.width = w;
    o.height = h;
    ASSERT_TRUE(platform::StartRendering(*runtime_, o));
  }

  /// A camera at (0, 0, -10) looking along +z at the origin.
  platform::Camera& AddCamera(platform::Color background = {0, 0, 1, 1}) {
    auto& go = runtime_->CreateGameObject("Camera");
    go.SetTag("MainCamera");
    go.transform().SetPosition({0, 0, -10});
    auto* cam = go.AddComponent<platform::Camera>();
    cam->backgroundColor = background;
    return *cam;
  }

  std::unique_ptr<platform::Runtime> runtime_;
};

}  // namespace rendertest
