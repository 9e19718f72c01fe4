/*
 * Offsets the content by its growth in height, so rows added above push the position rather than
 * the view.
 */
#include "ui/scroll/GameEngineScrollRect.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

namespace kickabout {

void GameEngineScrollRect::Describe(platform::TypeBuilder<GameEngineScrollRect>&) {}

float GameEngineScrollRect::RecordScroll() const {
  platform::RectTransform* c = content.get();
  return c ? c->rect().height : 0.0f;
}

void GameEngineScrollRect::ApplyScroll(float height) {
  platform::RectTransform* c = content.get();
  if (!c) return;
  const float now = c->rect().height;
  if (now <= viewBounds().height) return;
  // Growing from 1000 to 1200 gives 200, so a y of 50 becomes 250.
  const float grown = now - height;
  platform::Vector2 p = c->anchoredPosition();
  p.y += grown;
  c->SetAnchoredPosition(p);
  // Without this a running drag would pull the content back to its old place.
  contentStartPosition_.y += grown;
}

}  // namespace kickabout
