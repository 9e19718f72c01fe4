/*
 * Holds back drag events until the pointer is far enough from the press, then passes them to the
 * handlers on the target objects. OnBeginDrag, OnDrag and OnEndDrag share beginCalled, which pairs
 * each forwarded begin with one end. Forward does the delivery for all three.
 */
#include "ui/scroll/GameEngineOnDragPropagator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/InterfaceCast.h"

namespace kickabout {

void GameEngineOnDragPropagator::Describe(platform::TypeBuilder<GameEngineOnDragPropagator>& t) {
  using S = GameEngineOnDragPropagator;
  const auto range = platform::NumberRange::Between(0, 100000);
  t.Field("targets", &S::targets)
      .Field("threshold", &S::threshold, range)
      .Field("thresholdHorizonal", &S::thresholdHorizonal, range)
      .Field("thresholdVertical", &S::thresholdVertical, range);
}

void GameEngineOnDragPropagator::Awake() {
  // A target without drag handlers is a content mistake: say which one, once.
  for (const auto& target : targets) {
    platform::GameObject* go = target.get();
    // An inactive target is not reported here; Forward skips it for as long as it stays inactive.
    if (go && !platform::ExecuteEvents::CanHandle<platform::IDragHandler>(*go) &&
        go->activeInHierarchy())
      platform::Log::Error("GameEngineOnDragPropagator: target " + go->name() + " of " +
                           gameObject().name() + " has no drag handler");
  }
}

// Each threshold above 0 has to be met, not just one of them. With 30 set for both axes, a
// movement of (40, 10) fails on the vertical one.
bool GameEngineOnDragPropagator::ThresholdReached(const platform::PointerEventData& e) const {
  const platform::Vector2 d = e.position - e.pressPosition;
  if (thresholdHorizonal > 0 && std::fabs(d.x) < thresholdHorizonal) return false;
  if (thresholdVertical > 0 && std::fabs(d.y) < thresholdVertical) return false;
  if (threshold > 0 && d.Magnitude() < threshold) return false;
  return true;
}

template <class H, class Fn>
void GameEngineOnDragPropagator::Forward(Fn&& fn) {
  for (const auto& target : targets) {
    platform::GameObject* go = target.get();
    if (!go || !go->activeInHierarchy()) continue;
    // Handlers on the same object as this component get the event, the propagator does not.
    std::vector<platform::Ref<platform::Component>> found;
    // The handlers are collected first and called afterwards, because a handler may add, remove or
    // destroy components while it runs. Each reference is checked again just before its call.
    for (auto& c : go->components())
      if (c.get() != this && c->enabled() && platform::InterfaceCast<H>(c.get()))
        found.emplace_back(c.get());
    for (auto& ref : found)
      if (platform::Component* c = ref.get(); c && c->isActiveAndEnabled())
        fn(*platform::InterfaceCast<H>(c));
  }
}

void GameEngineOnDragPropagator::OnBeginDrag(platform::PointerEventData& e) {
  // A begin that comes too early is dropped here; OnDrag makes up for it later.
  if (!ThresholdReached(e)) return;
  beginCalled = true;
  Forward<platform::IBeginDragHandler>([&](platform::IBeginDragHandler& h) { h.OnBeginDrag(e); });
}

void GameEngineOnDragPropagator::OnDrag(platform::PointerEventData& e) {
  if (!ThresholdReached(e)) return;
  // The late begin goes out with the current event, so the targets see a begin before their first
  // move.
  if (!beginCalled) OnBeginDrag(e);
  Forward<platform::IDragHandler>([&](platform::IDragHandler& h) { h.OnDrag(e); });
}

void GameEngineOnDragPropagator::OnEndDrag(platform::PointerEventData& e) {
  // The distance is not tested here: a drag that returned to its press point must still be ended
  // for targets that got the begin.
  if (beginCalled)
    Forward<platform::IEndDragHandler>([&](platform::IEndDragHandler& h) { h.OnEndDrag(e); });
  beginCalled = false;
}

}  // namespace kickabout
