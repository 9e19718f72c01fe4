/*
 * Matches the row of dots to a page count by cloning the first child when dots are missing, then
 * hides the surplus and colours the rest.
 */
#include "ui/scroll/GameEngineScrollIndicators.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace kickabout {

void GameEngineScrollIndicators::Describe(platform::TypeBuilder<GameEngineScrollIndicators>& t) {
  using S = GameEngineScrollIndicators;
  t.Field("content", &S::content)
      .Field("simulatePages", &S::simulatePages, platform::NumberRange::Between(0, 1000))
      .Field("colorSelected", &S::colorSelected)
      .Field("colorNotSelected", &S::colorNotSelected);
}

void GameEngineScrollIndicators::SetPage(int page, int count) {
  platform::Transform* parent = content.get();
  if (!parent) parent = &transform();
  if (parent->childCount() == 0) return;  // no pattern dot: nothing to show
  // Clones keep the pattern's scale (a clone under a scaled parent must not shrink again).
  platform::Transform* pattern = parent->GetChild(0);
  // Dots are added but not removed here, so a view that shrinks and grows again reuses the hidden
  // ones.
  while (parent->childCount() < count) {
    platform::GameObject* dot =
        platform::Runtime::Current().Instantiate(pattern->gameObject(), parent);
    // Without this exit a failed clone would leave the child count unchanged and the loop would
    // not end.
    if (!dot) break;
    dot->transform().SetLocalScale(pattern->localScale());
  }
  for (int i = 0; i < parent->childCount(); ++i) {
    platform::GameObject& dot = parent->GetChild(i)->gameObject();
    // With 5 dots and a count of 3, dots 0 to 2 show; with a count of 1 even dot 0, the pattern,
    // is hidden.
    const bool shown = count > 1 && i < count;
    dot.SetActive(shown);
    if (!shown) continue;
    if (auto* image = dot.GetComponent<platform::Image>())
      image->color = i == page ? colorSelected : colorNotSelected;
  }
}

}  // namespace kickabout
