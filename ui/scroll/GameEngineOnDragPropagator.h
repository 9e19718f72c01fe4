#pragma once
// Forwards drags that start on its object to the drag handlers of other objects once the
// pointer has moved far enough from the press (a button inside a pager: a short press clicks,
// a longer drag moves the pager). Thresholds are screen pixels; 0 switches one off.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"

namespace platform {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace platform

namespace kickabout {

class GameEngineOnDragPropagator : public platform::Component,
                                   public platform::IBeginDragHandler,
                                   public platform::IDragHandler,
                                   public platform::IEndDragHandler {
  KB_COMPONENT(GameEngineOnDragPropagator, platform::Component)

 public:
  /// Objects whose drag handlers receive the forwarded events (this component excepted).
  std::vector<platform::Ref<platform::GameObject>> targets;
  float threshold = 0;
  float thresholdHorizonal = 0;
  float thresholdVertical = 0;
  /// True once the begin event was forwarded for the current drag.
  bool beginCalled = false;

  /// Whether the pointer is far enough from its press position.
  bool ThresholdReached(const platform::PointerEventData& e) const;

  void OnBeginDrag(platform::PointerEventData& e) override;
  void OnDrag(platform::PointerEventData& e) override;
  void OnEndDrag(platform::PointerEventData& e) override;
  void Awake() override;

  static void Describe(platform::TypeBuilder<GameEngineOnDragPropagator>& t);

 private:
  template <class H, class Fn>
  void Forward(Fn&& fn);
};

}  // namespace kickabout
