#pragma once
// A headless runtime with an 800x600 screen, a root canvas and an event system fed by
// injection, for the UI tests.
#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace uitest {

class UiWorld {
 public:
  UiWorld();
  platform::Runtime& runtime() { return *runtime_; }
  platform::Canvas& canvas() { return *canvas_; }
  platform::EventSystem& events() { return *events_; }
  /// A child element with a RectTransform.
  platform::RectTransform& Add(const std::string& name, platform::Transform* parent,
                               platform::Vector2 anchorMin, platform::Vector2 anchorMax,
                               platform::Vector2 pivot, platform::Vector2 pos,
                               platform::Vector2 size);
  /// Bottom-left anchored element at pixel position `pos` of size `size` (canvas scale 1).
  platform::RectTransform& AddAt(const std::string& name, platform::Transform* parent,
                                 platform::Vector2 pos, platform::Vector2 size);
  platform::Transform* root() { return &canvas_->transform(); }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) runtime_->RunFrame();
  }
  /// Presses at `from`, moves in `steps` frames to `to`, releases there.
  void Drag(int pointer, platform::Vector2 from, platform::Vector2 to, int steps);
  void Click(int pointer, platform::Vector2 at);

 private:
  std::unique_ptr<platform::Runtime> runtime_;
  platform::Canvas* canvas_ = nullptr;
  platform::EventSystem* events_ = nullptr;
};

}  // namespace uitest
