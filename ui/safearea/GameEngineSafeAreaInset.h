#pragma once
// Keeps the left and right edges of its element inside the safe area. An edge that sticks out
// is brought in: `Inset` moves only that edge (the element gets narrower), `Move` moves the
// whole element. When the safe area widens again the edge goes back, never past where it
// started.
#include "ui/safearea/GameEngineSafeAreaBase.h"

namespace kickabout {

class GameEngineSafeAreaInset : public GameEngineSafeAreaBase {
  KB_COMPONENT(GameEngineSafeAreaInset, GameEngineSafeAreaBase)

 public:
  enum class InsetMode { Inset = 0, Move = 1 };
  InsetMode insetLeft = InsetMode::Inset;
  InsetMode insetRight = InsetMode::Inset;

  platform::Vector2 initialSize() const { return initialSize_; }
  platform::Vector2 initialOffsetMin() const { return initialOffsetMin_; }
  platform::Vector2 initialOffsetMax() const { return initialOffsetMax_; }

  void ApplySafeArea(platform::Rect safeArea) override;
  static void Describe(platform::TypeBuilder<GameEngineSafeAreaInset>& t);

 protected:
  void OnCreated() override;

 private:
  platform::Vector2 initialSize_{}, initialOffsetMin_{}, initialOffsetMax_{};
};

}  // namespace kickabout
