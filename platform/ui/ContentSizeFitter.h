#pragma once
// Sizes its own rectangle to the layout size of its content (the layout elements on the same
// object, such as a layout group or a text), keeping the anchors. A self controller: it runs
// before the layout groups on its object. Derive and override SetLayoutHorizontal/Vertical to
// adjust the size (e.g. never smaller than the parent).
#include "platform/core/Component.h"
#include "platform/ui/ILayoutController.h"

namespace platform {

class RectTransform;
template <class T>
class TypeBuilder;

class ContentSizeFitter : public Component, public ILayoutController {
  KB_COMPONENT(ContentSizeFitter, Component)

 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetHorizontalFit(FitMode m);
  void SetVerticalFit(FitMode m);
  void SetDirty();

  void SetLayoutHorizontal() override { HandleSelfFittingAlongAxis(0); }
  void SetLayoutVertical() override { HandleSelfFittingAlongAxis(1); }
  bool isSelfController() const override { return true; }

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  static void Describe(TypeBuilder<ContentSizeFitter>& t);

 protected:
  /// The size the fit mode asks for along an axis, or a negative value for Unconstrained.
  float FittedSize(int axis) const;
  void HandleSelfFittingAlongAxis(int axis);
};

}  // namespace platform
