/*
 * Tests screen points against rectangles given as fractions of the screen, and shows the areas
 * that belong to the active shoot button.
 */
#include "game/striker/TouchArea.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

void TouchArea::Describe(platform::TypeBuilder<TouchArea>& t) {
  t.Field("connectedShootButton", &TouchArea::connectedShootButton).Field("area", &TouchArea::area);
}

bool TouchArea::ContainsScreenPoint(platform::Vector2 p) const {
  if (!gameObject().activeInHierarchy() || !enabled()) return false;
  const float w = static_cast<float>(platform::Screen::width());
  const float h = static_cast<float>(platform::Screen::height());
  // Guards the divisions below when the screen has no size.
  if (w <= 0.0f || h <= 0.0f) return false;
  const float x = p.x / w;
  const float y = p.y / h;
  // Edges are inclusive: `x` 0.5 with `width` 0.5 covers pixels 500 to 1000 on a screen 1000 wide.
  return x >= area.x && x <= area.x + area.width && y >= area.y && y <= area.y + area.height;
}

void TouchArea::ShootButtonActivated(const platform::GameObject* activeButton) {
  if (!platform::Runtime::HasCurrent()) return;
  // Hidden areas must be included, or one switched off earlier could not be shown again.
  for (TouchArea* a : platform::FindObjectsOfType<TouchArea>(true)) {
    const platform::GameObject* linked = a->connectedShootButton.get();
    // Areas without a linked button keep their state; a null `activeButton` hides all linked ones.
    if (linked) a->gameObject().SetActive(linked == activeButton);
  }
}

bool TouchArea::AnyShownAreaContains(platform::Vector2 screenPoint) {
  if (!platform::Runtime::HasCurrent()) return false;
  for (TouchArea* a : platform::FindObjectsOfType<TouchArea>(false))
    if (a->ContainsScreenPoint(screenPoint)) return true;
  return false;
}

}  // namespace kickabout
