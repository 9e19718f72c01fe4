#include "ui/safearea/GameEngineSafeAreaBase.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "ui/safearea/GameEngineSafeArea.h"

namespace kickabout {

void GameEngineSafeAreaBase::Describe(platform::TypeBuilder<GameEngineSafeAreaBase>& t) {
  t.Field("debug", &GameEngineSafeAreaBase::debug);
}

void GameEngineSafeAreaBase::Awake() {
  rectTransform_ = GetComponent<platform::RectTransform>();
  if (rectTransform_) initialRectSize_ = rectTransform_->rect().size();
  OnCreated();
}

void GameEngineSafeAreaBase::ApplySafeArea(platform::Rect) {}

void GameEngineSafeAreaBase::Refresh(bool force) {
  platform::RectTransform* rt = rectTransform_.get();
  if (!rt) return;
  const platform::Vector2 screen{static_cast<float>(platform::Screen::width()),
                                 static_cast<float>(platform::Screen::height())};
  const platform::Rect area = GameEngineSafeArea::GetSafeArea();
  // The element's place on the screen stands for its rectangle's change mark: it also changes
  // when a parent moves or is scaled, and when the canvas lays out an element that was only
  // just activated (its first measurement can be stale).
  const platform::Rect element = GameEngineSafeArea::ElementRect(*rt);
  if (!force && applied_ && screen == lastScreenSize_ && area == lastSafeArea_ &&
      element == lastElementRect_)
    return;
  lastScreenSize_ = screen;
  lastSafeArea_ = area;
  ApplySafeArea(area);
  // Our own adjustment moves the element: remember where it is now, so only outside changes
  // count next frame.
  lastElementRect_ = GameEngineSafeArea::ElementRect(*rt);
  applied_ = true;
}

void GameEngineSafeAreaBase::Update() { Refresh(); }

}  // namespace kickabout
