#pragma once
// A scroll rectangle inside another one (a vertical list on a horizontal pager). A drag along
// the axis this rectangle cannot scroll goes to its ancestors instead: begin, drag and end
// reach every drag handler of every ancestor, nearest first, and this rectangle stays still.
// The potential-drag notice always reaches the ancestors and this rectangle.
#include "platform/ui/ScrollRect.h"

namespace kickabout {

class GameEngineScrollRectNested : public platform::ScrollRect {
  KB_COMPONENT(GameEngineScrollRectNested, platform::ScrollRect)

 public:
  /// True while the current drag belongs to the ancestors.
  bool routeToParent = false;

  void OnInitializePotentialDrag(platform::PointerEventData& e) override;
  void OnBeginDrag(platform::PointerEventData& e) override;
  void OnDrag(platform::PointerEventData& e) override;
  void OnEndDrag(platform::PointerEventData& e) override;

  static void Describe(platform::TypeBuilder<GameEngineScrollRectNested>& t);
};

}  // namespace kickabout
