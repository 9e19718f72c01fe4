#pragma once
// How a selectable hands the selection on when the player presses a direction.
//   None        never
//   Horizontal  to the best selectable to the left or right (geometry)
//   Vertical    up or down
//   Automatic   both
//   Explicit    to selectOnUp/Down/Left/Right (none = stay)
#include "platform/core/Object.h"

namespace platform {

class Selectable;
template <class S>
class RecordBuilder;

struct Navigation {
  enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
  Mode mode = Mode::Automatic;
  Ref<Selectable> selectOnUp;
  Ref<Selectable> selectOnDown;
  Ref<Selectable> selectOnLeft;
  Ref<Selectable> selectOnRight;
  static void Describe(RecordBuilder<Navigation>& r);
};

}  // namespace platform
