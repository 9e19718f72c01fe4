#pragma once
// A horizontal slider for the debug menu: press or drag on its track to pick a value between
// minValue and maxValue; the handle shows where it is. onValueChanged gets each new value.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"

namespace platform {
class RectTransform;
}

namespace kickabout {

class GameEngineDebugSlider : public platform::Component,
                              public platform::IPointerDownHandler,
                              public platform::IDragHandler {
  KB_COMPONENT(GameEngineDebugSlider, platform::Component)

 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  platform::Ref<platform::RectTransform> handle;
  platform::Event<float> onValueChanged;

  float value() const { return value_; }
  /// Sets the value (clamped) and moves the handle; raises onValueChanged when it changed.
  void SetValue(float v);
  /// The same without raising onValueChanged (to show a value changed elsewhere).
  void SetValueWithoutNotify(float v);
  /// The value under a screen point on the track.
  float ValueAt(platform::Vector2 screenPoint) const;

  void OnPointerDown(platform::PointerEventData& e) override;
  void OnDrag(platform::PointerEventData& e) override;

 private:
  void PlaceHandle();
  float value_ = 0.0f;
};

}  // namespace kickabout
