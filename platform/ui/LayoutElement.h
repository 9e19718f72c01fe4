#pragma once
// Overrides the layout sizes of its object (priority 1, above texts and images). Negative
// values (the default) leave a size to the other elements. ignoreLayout takes the object out of
// its parent's layout group.
#include "platform/core/Component.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/ILayoutIgnorer.h"

namespace platform {

template <class T>
class TypeBuilder;

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
  KB_COMPONENT(LayoutElement, Component)

 public:
  float minWidthValue = -1, minHeightValue = -1;
  float preferredWidthValue = -1, preferredHeightValue = -1;
  float flexibleWidthValue = -1, flexibleHeightValue = -1;
  bool ignoreLayoutValue = false;
  int priority = 1;

  float minWidth() const override { return minWidthValue; }
  float minHeight() const override { return minHeightValue; }
  float preferredWidth() const override { return preferredWidthValue; }
  float preferredHeight() const override { return preferredHeightValue; }
  float flexibleWidth() const override { return flexibleWidthValue; }
  float flexibleHeight() const override { return flexibleHeightValue; }
  int layoutPriority() const override { return priority; }
  bool ignoreLayout() const override { return ignoreLayoutValue; }

  // Setters mark the layout dirty.
  void SetMinWidth(float v);
  void SetMinHeight(float v);
  void SetPreferredWidth(float v);
  void SetPreferredHeight(float v);
  void SetFlexibleWidth(float v);
  void SetFlexibleHeight(float v);
  void SetIgnoreLayout(bool v);
  void SetDirty();

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  static void Describe(TypeBuilder<LayoutElement>& t);
};

}  // namespace platform
