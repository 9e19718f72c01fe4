/*
 * Works out the target from the recorded position on each call, so repeated calls land on the same
 * spot instead of drifting. The area itself is ignored: the nudge applies even when the whole
 * screen is usable.
 */
#include "ui/safearea/GameEngineSafeAreaAdjustPos.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

namespace kickabout {

void GameEngineSafeAreaAdjustPos::Describe(platform::TypeBuilder<GameEngineSafeAreaAdjustPos>& t) {
  t.Field("posAdjust", &GameEngineSafeAreaAdjustPos::posAdjust);
}

void GameEngineSafeAreaAdjustPos::OnCreated() {
  if (platform::RectTransform* rt = rectTransform()) initialPos = rt->anchoredPosition();
}

void GameEngineSafeAreaAdjustPos::ApplySafeArea(platform::Rect) {
  platform::RectTransform* rt = rectTransform();
  if (!rt) return;
  const platform::Vector2 target = initialPos + posAdjust;
  if (!(rt->anchoredPosition() == target)) rt->SetAnchoredPosition(target);
}

}  // namespace kickabout
