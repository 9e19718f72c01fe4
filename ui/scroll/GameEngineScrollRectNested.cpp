/*
 * Decides at the start of each drag whether this rectangle or its ancestors get it, and keeps to
 * that choice until the drag ends. OnBeginDrag sets routeToParent from the pointer's movement, and
 * OnDrag and OnEndDrag follow it, so one receiver sees the whole sequence.
 */
#include "ui/scroll/GameEngineScrollRectNested.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/ExecuteEvents.h"

namespace kickabout {

namespace {

/// Calls `fn` on every handler of kind H on every ancestor of `self`, nearest first.
template <class H, class Fn>
void ToAncestors(platform::Component& self, Fn&& fn) {
  for (platform::Transform* t = self.transform().parent(); t; t = t->parent())
    platform::ExecuteEvents::Execute<H>(&t->gameObject(), fn);
}

}  // namespace

void GameEngineScrollRectNested::Describe(platform::TypeBuilder<GameEngineScrollRectNested>&) {}

void GameEngineScrollRectNested::OnInitializePotentialDrag(platform::PointerEventData& e) {
  // At this point the direction is unknown, so both sides have to prepare for the drag.
  ToAncestors<platform::IInitializePotentialDragHandler>(
      *this, [&](platform::IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
  ScrollRect::OnInitializePotentialDrag(e);
}

void GameEngineScrollRectNested::OnBeginDrag(platform::PointerEventData& e) {
  // The movement so far decides: the begin comes once the pointer passed the drag threshold.
  const platform::Vector2 d = e.position - e.pressPosition;
  const float dx = std::fabs(d.x), dy = std::fabs(d.y);
  // For a vertical list, a movement of (12, 3) goes to the ancestors and (3, 12) scrolls the list.
  // Equal distances stay here, as does any drag when both axes can scroll.
  routeToParent = (!horizontal && dx > dy) || (!vertical && dx < dy);
  if (routeToParent) {
    ToAncestors<platform::IBeginDragHandler>(
        *this, [&](platform::IBeginDragHandler& h) { h.OnBeginDrag(e); });
  } else {
    ScrollRect::OnBeginDrag(e);
  }
}

void GameEngineScrollRectNested::OnDrag(platform::PointerEventData& e) {
  if (routeToParent)
    ToAncestors<platform::IDragHandler>(*this, [&](platform::IDragHandler& h) { h.OnDrag(e); });
  else
    ScrollRect::OnDrag(e);
}

void GameEngineScrollRectNested::OnEndDrag(platform::PointerEventData& e) {
  if (routeToParent)
    ToAncestors<platform::IEndDragHandler>(*this,
                                           [&](platform::IEndDragHandler& h) { h.OnEndDrag(e); });
  else
    ScrollRect::OnEndDrag(e);
  // Cleared after the delivery above, which still needs the route of the drag that is ending.
  routeToParent = false;
}

}  // namespace kickabout
