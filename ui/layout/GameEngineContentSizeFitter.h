#pragma once
// A content size fitter that can keep its rectangle at least as large as its parent's: a list
// that is shorter than its viewport still fills it (so it can be dragged anywhere and its
// background covers the view). Fit modes as the platform's fitter (`horizontalFit`,
// `verticalFit`: Unconstrained, MinSize, PreferredSize).
#include "platform/core/Event.h"
#include "platform/ui/ContentSizeFitter.h"

namespace kickabout {

class GameEngineContentSizeFitter : public platform::ContentSizeFitter {
  KB_COMPONENT(GameEngineContentSizeFitter, platform::ContentSizeFitter)

 public:
  bool useParentMinHeight = false;
  bool useParentMinWidth = false;

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(platform::TypeBuilder<GameEngineContentSizeFitter>& t);

 private:
  void Fit(int axis);
  platform::Ref<platform::RectTransform> rect_, parentRect_;
  platform::EventToken ownToken_{}, parentToken_{};
  bool subscribed_ = false;
};

}  // namespace kickabout
