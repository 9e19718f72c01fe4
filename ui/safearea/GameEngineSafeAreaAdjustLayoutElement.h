#pragma once
// Widens a layout element by the unsafe margin on its left or right, so a bar that reaches the
// screen edge keeps its contents clear of a notch while its background still fills the edge.
#include "ui/safearea/GameEngineSafeAreaBase.h"

namespace platform {
class LayoutElement;
}

namespace kickabout {

class GameEngineSafeAreaAdjustLayoutElement : public GameEngineSafeAreaBase {
  KB_COMPONENT(GameEngineSafeAreaAdjustLayoutElement, GameEngineSafeAreaBase)

 public:
  enum class InsetMode { None = 0, Enlarge = 1 };
  InsetMode insetLeft = InsetMode::None;
  InsetMode insetRight = InsetMode::None;
  float factor = 1.0f;
  /// The layout element to widen; the one on this object when not set.
  platform::Ref<platform::LayoutElement> layoutElement;
  /// The element's minimum width at creation (canvas units).
  float initialLayoutElementMinimumSize = 0;

  void ApplySafeArea(platform::Rect safeArea) override;
  static void Describe(platform::TypeBuilder<GameEngineSafeAreaAdjustLayoutElement>& t);

 protected:
  void OnCreated() override;
};

}  // namespace kickabout
