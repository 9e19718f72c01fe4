#pragma once
// A headless runtime for the scroll, layout and safe-area tests: the UI and input types, the
// framework's scroll and layout types, injected input only, one root canvas (optionally scaled
// like the game's menu canvas) and an event system fed by injection.
#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/input/Key.h"
#include "platform/math/Math.h"

namespace platform {
class Canvas;
class EventSystem;
class InputSystem;
class RectTransform;
class Transform;
}  // namespace platform

namespace kickabout::test {

class ScrollUiWorld {
 public:
  /// `referenceWidth` > 0 adds a CanvasScaler matching that reference (height from 16:9),
  /// width and height weighted half and half as the game's canvases are.
  explicit ScrollUiWorld(int screenWidth = 800, int screenHeight = 600, float referenceWidth = 0);
  ~ScrollUiWorld();

  platform::Runtime& runtime() { return *runtime_; }
  platform::Canvas& canvas() { return *canvas_; }
  platform::EventSystem& events() { return *events_; }
  platform::InputSystem& input();
  platform::Transform* root();

  /// A child element: anchors, pivot, anchored position and size delta.
  platform::RectTransform& Add(const std::string& name, platform::Transform* parent,
                               platform::Vector2 anchorMin, platform::Vector2 anchorMax,
                               platform::Vector2 pivot, platform::Vector2 pos,
                               platform::Vector2 size);
  /// Bottom-left anchored element at `pos` (canvas units) of `size`.
  platform::RectTransform& AddAt(const std::string& name, platform::Transform* parent,
                                 platform::Vector2 pos, platform::Vector2 size);

  void Frame(int n = 1);
  /// Presses at `from`, moves to `to` in `steps` frames, releases there (screen pixels).
  void Drag(platform::Vector2 from, platform::Vector2 to, int steps);
  /// A key pressed for one frame, then released.
  void Key(platform::Key key);

 private:
  std::unique_ptr<platform::Runtime> runtime_;
  platform::Canvas* canvas_ = nullptr;
  platform::EventSystem* events_ = nullptr;
};

}  // namespace kickabout::test
