#pragma once
// Small builders for the debug overlays' own panels: plain UI elements (rectangles, labels,
// buttons) made in code under a canvas, so the overlays work in any scene without template data.
// Sizes and positions are in canvas units; text is DejaVu Sans.
#include <functional>
#include <string>

#include "platform/math/Math.h"
#include "platform/ui/UiMath.h"

namespace platform {
class Button;
class Canvas;
class RectTransform;
class Text;
class Transform;
}  // namespace platform

namespace kickabout {

class GameEngineDebugUi {
 public:
  /// An element anchored at the parent's top-left corner (its own pivot top-left), `pos` down
  /// and right from there.
  static platform::RectTransform& TopLeft(const std::string& name, platform::Transform& parent,
                                          platform::Vector2 pos, platform::Vector2 size);
  /// An element stretched over the whole parent.
  static platform::RectTransform& Stretch(const std::string& name, platform::Transform& parent);
  /// A root overlay canvas drawn above the game's own canvases (sorting order 1000), as a child
  /// of `owner` so it lives and dies with it.
  static platform::Canvas& OverlayCanvas(platform::Transform& owner);
  static platform::Text& Label(platform::RectTransform& rt, const std::string& text, int fontSize,
                               platform::Color color, platform::TextAnchor alignment);
  /// A button with a dark backing and a label; `onClick` runs on every click.
  static platform::Button& Button(const std::string& name, platform::Transform& parent,
                                  platform::Vector2 pos, platform::Vector2 size,
                                  const std::string& label, int fontSize,
                                  std::function<void()> onClick);
  /// The label text of a button made by Button().
  static platform::Text* ButtonLabel(platform::Button& button);
};

}  // namespace kickabout
