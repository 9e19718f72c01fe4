/*
 * Turns pointer positions into a value within the slider's range and keeps the handle in step with
 * it. Presses and drags both go through ValueAt to SetValue, which stores the value and moves the
 * handle before listeners hear of a change.
 */
#include "ui/debug/GameEngineDebugSlider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace kickabout {

void GameEngineDebugSlider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  if (value_ != before) onValueChanged.Invoke(value_);
}

void GameEngineDebugSlider::SetValueWithoutNotify(float v) {
  // The range may run backwards, but std::clamp needs its bounds in order.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  value_ = std::clamp(v, lo, hi);
  PlaceHandle();
}

float GameEngineDebugSlider::ValueAt(platform::Vector2 screenPoint) const {
  const platform::RectTransform* rt = GetComponent<platform::RectTransform>();
  if (!rt) return value_;
  const platform::Rect r = rt->worldRect();
  // A track without width keeps the current value instead of dividing by zero.
  if (r.width <= 0.0f) return value_;
  const float t = std::clamp((screenPoint.x - r.x) / r.width, 0.0f, 1.0f);
  return minValue + (maxValue - minValue) * t;
}

void GameEngineDebugSlider::OnPointerDown(platform::PointerEventData& e) {
  SetValue(ValueAt(e.position));
}

void GameEngineDebugSlider::OnDrag(platform::PointerEventData& e) { SetValue(ValueAt(e.position)); }

void GameEngineDebugSlider::PlaceHandle() {
  platform::RectTransform* h = handle.get();
  if (!h) return;
  const float span = maxValue - minValue;
  // Inverse of ValueAt: in a range from 10 to 0, value 7.5 gives (7.5 - 10) / -10 = 0.25.
  const float t = span != 0.0f ? (value_ - minValue) / span : 0.0f;
  h->SetAnchors({t, 0}, {t, 1});
  h->SetAnchoredPosition({0, 0});
}

}  // namespace kickabout
