#pragma once
// Grows its element by the unsafe margin: `Left` and `Right` widen it by the left margin (the
// notch side on a phone held either way; safe areas are symmetric there), `Top` and `Bottom`
// make it taller by the top or bottom margin. `factor` scales the margin.
#include "ui/safearea/GameEngineSafeAreaBase.h"

namespace kickabout {

class GameEngineSafeAreaAdjustSize : public GameEngineSafeAreaBase {
  KB_COMPONENT(GameEngineSafeAreaAdjustSize, GameEngineSafeAreaBase)

 public:
  enum class Direction { Top = 0, Left = 1, Right = 2, Bottom = 3 };
  Direction side = Direction::Left;
  float factor = 1.0f;
  /// sizeDelta at creation (canvas units).
  platform::Vector2 initialSize{};

  void ApplySafeArea(platform::Rect safeArea) override;
  static void Describe(platform::TypeBuilder<GameEngineSafeAreaAdjustSize>& t);

 protected:
  void OnCreated() override;
};

}  // namespace kickabout
