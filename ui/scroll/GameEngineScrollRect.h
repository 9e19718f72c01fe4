#pragma once
// A scroll rectangle that keeps what the player sees still while content is added above it:
//   float h = scroll->RecordScroll();   // before adding rows at the top
//   ... add rows, rebuild the layout ...
//   scroll->ApplyScroll(h);
#include "platform/ui/ScrollRect.h"

namespace kickabout {

class GameEngineScrollRect : public platform::ScrollRect {
  KB_COMPONENT(GameEngineScrollRect, platform::ScrollRect)

 public:
  /// The content's height now, canvas units (0 without content).
  float RecordScroll() const;
  /// Moves the content (and a running drag's start) by the growth since `height` was recorded,
  /// when the content is taller than the view.
  void ApplyScroll(float height);

  static void Describe(platform::TypeBuilder<GameEngineScrollRect>& t);
};

}  // namespace kickabout
