#pragma once
// A runtime with its own data folder, the framework's content types, a root canvas, an event
// system fed by injection and a camera: the debug overlays and view components run in it as in
// the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/FrameworkTestSupport.h"
#include "framework/core/FrameworkTypes.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"
#include "quality/RegisterQualityTypes.h"
#include "ui/debug/RegisterDebugTypes.h"

namespace kickabout::test {

class DebugWorld : public ::testing::Test {
 protected:
  DebugWorld() : dataDir_(MakeTempDataDir()) {
    unsetenv("KICKABOUT_DEBUG");
    runtime_ =
        std::make_unique<Runtime>(RuntimeOptions{.dataDir = dataDir_, .fixedFrameTime = 0.02f});
    RegisterFrameworkTypes();
    platform::RegisterRenderTypes();
    platform::RegisterUiTypes();
    RegisterQualityTypes();
    RegisterDebugTypes();
    Screen::SetSize(1200, 800);
    runtime_->CreateEmptyScene("Debug");
    GameObject& c = runtime_->CreateGameObject("Canvas");
    c.AddComponent<platform::RectTransform>();
    canvas_ = c.AddComponent<platform::Canvas>();
    GameObject& e = runtime_->CreateGameObject("EventSystem");
    events_ = e.AddComponent<platform::EventSystem>();
    events_->readInput = false;
    GameObject& cam = runtime_->CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    camera_ = cam.AddComponent<platform::Camera>();
  }
  ~DebugWorld() override {
    runtime_.reset();
    unsetenv("KICKABOUT_DEBUG");
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) runtime_->RunFrame();
  }
  /// A press and release at a screen point (pixels from the bottom-left).
  void Click(Vector2 at) {
    events_->InjectPointerDown(0, at);
    Frame();
    events_->InjectPointerUp(0, at);
    Frame();
  }
  /// Screen centre of an element (pixels from the bottom-left).
  static Vector2 CentreOf(const platform::RectTransform& rt) { return rt.worldRect().center(); }

  std::string dataDir_;
  std::unique_ptr<Runtime> runtime_;
  platform::Canvas* canvas_ = nullptr;
  platform::EventSystem* events_ = nullptr;
  platform::Camera* camera_ = nullptr;
};

}  // namespace kickabout::test
