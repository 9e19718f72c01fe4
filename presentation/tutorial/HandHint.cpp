#include "presentation/tutorial/HandHint.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

namespace kickabout {

void HandHint::Describe(platform::TypeBuilder<HandHint>& t) {
  t.Field("fingers", &HandHint::fingers).Field("travel", &HandHint::travel).Field("cycle", &HandHint::cycle);
}

void HandHint::Awake() {
  start_.clear();
  for (auto& f : fingers) start_.push_back(f ? f->anchoredPosition() : platform::Vector2{});
}

void HandHint::OnEnable() {
  time = 0.0f;
  Place();
}

void HandHint::Update() {
  time += platform::Time::deltaTime();
  if (cycle > 0.0f) time = std::fmod(time, cycle);
  Place();
}

void HandHint::Place() {
  // Press for the first fifth of a repetition, move for three fifths, rest at the end.
  const float u = cycle > 0.0f ? time / cycle : 0.0f;
  const float k = std::clamp((u - 0.2f) / 0.6f, 0.0f, 1.0f);
  const float eased = k * k * (3.0f - 2.0f * k);
  for (std::size_t i = 0; i < fingers.size() && i < start_.size(); ++i) {
    if (!fingers[i]) continue;
    const platform::Vector2 d = i < travel.size() ? travel[i] : platform::Vector2{};
    fingers[i]->SetAnchoredPosition({start_[i].x + d.x * eased, start_[i].y + d.y * eased});
  }
}

}  // namespace kickabout
