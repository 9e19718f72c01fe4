#include "ui/safearea/GameEngineSafeAreaInset.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "ui/safearea/GameEngineSafeArea.h"

namespace platform {
template <>
inline std::span<const EnumEntry<kickabout::GameEngineSafeAreaInset::InsetMode>>
EnumNamesOf<kickabout::GameEngineSafeAreaInset::InsetMode>() {
  using M = kickabout::GameEngineSafeAreaInset::InsetMode;
  static const EnumEntry<M> v[] = {{M::Inset, "Inset"}, {M::Move, "Move"}};
  return v;
}
}  // namespace platform

namespace kickabout {

namespace {
std::string Text(platform::Vector2 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}
std::string Text(platform::Rect r) {
  return "(x:" + std::to_string(r.x) + ", y:" + std::to_string(r.y) +
         ", width:" + std::to_string(r.width) + ", height:" + std::to_string(r.height) + ")";
}
}  // namespace

void GameEngineSafeAreaInset::Describe(platform::TypeBuilder<GameEngineSafeAreaInset>& t) {
  t.Field("insetLeft", &GameEngineSafeAreaInset::insetLeft)
      .Field("insetRight", &GameEngineSafeAreaInset::insetRight);
}

void GameEngineSafeAreaInset::OnCreated() {
  if (platform::RectTransform* rt = rectTransform()) {
    initialSize_ = rt->rect().size();
    initialOffsetMin_ = rt->offsetMin();
    initialOffsetMax_ = rt->offsetMax();
  }
}

void GameEngineSafeAreaInset::ApplySafeArea(platform::Rect area) {
  platform::RectTransform* rt = rectTransform();
  if (!rt) return;
  const platform::Rect el = GameEngineSafeArea::ElementRect(*rt);
  // Distances are measured in reference units and applied in the parent's local units.
  const float toLocal = GameEngineSafeArea::ReferenceToLocal(*rt, 0);
  const platform::Vector2 curMin = rt->offsetMin(), curMax = rt->offsetMax();
  platform::Vector2 newMin = curMin, newMax = curMax;
  if (debug) {
    platform::Log::Info("SafeArea  : " + Text(area));
    platform::Log::Info("ScreenRect: " + Text(el) + ", left: " + std::to_string(el.xMin()) +
                        ", right: " + std::to_string(el.xMax()));
    platform::Log::Info("initialOffsetMin: " + Text(initialOffsetMin_) +
                        ", max: " + Text(initialOffsetMax_));
    platform::Log::Info("currentOffsetMin: " + Text(curMin) + ", max: " + Text(curMax));
  }

  // An edge well inside the area goes back towards where it started, by no more than it is
  // inside: going back all the way at once would put it outside again (a panel that grew in
  // its open animation, a notch that became smaller) and it would never settle.
  float c = (area.xMin() - el.xMin()) * toLocal;
  if (c < -0.5f)
    c = curMin.x > initialOffsetMin_.x ? std::max(c, initialOffsetMin_.x - curMin.x) : 0.0f;
  if (std::fabs(c) > 0.5f) {
    newMin.x = curMin.x + c;
    if (insetLeft == InsetMode::Move) newMax.x = curMax.x + c;
    if (debug) platform::Log::Info("inset left by " + std::to_string(c));
  }

  float f = (area.xMax() - el.xMax()) * toLocal;
  if (f > 0.5f)
    f = curMax.x < initialOffsetMax_.x ? std::min(f, initialOffsetMax_.x - curMax.x) : 0.0f;
  if (std::fabs(f) > 0.5f) {
    // A move of the right edge carries the left edge along (after its own inset, if any).
    if (insetRight == InsetMode::Move) newMin.x += f;
    newMax.x = curMax.x + f;
    if (debug) platform::Log::Info("inset right by " + std::to_string(f));
  }
  if (!(newMin == curMin)) rt->SetOffsetMin(newMin);
  if (!(newMax == curMax)) rt->SetOffsetMax(newMax);
}

}  // namespace kickabout
