#pragma once
// Places its children side by side, each exactly as wide (and, with childForceExpandHeight,
// as high) as the group's parent: the pages of a pager inside a viewport. The group reports
// the total width of the pages, so a content size fitter can size it.
#include "platform/ui/LayoutGroup.h"

namespace kickabout {

class GameEngineFullWidthLayoutGroup : public platform::LayoutGroup {
  KB_COMPONENT(GameEngineFullWidthLayoutGroup, platform::LayoutGroup)

 public:
  float m_Spacing = 0;
  bool m_ChildForceExpandWidth = true;
  bool m_ChildForceExpandHeight = true;

  float spacing() const { return m_Spacing; }
  bool childForceExpandWidth() const { return m_ChildForceExpandWidth; }
  bool childForceExpandHeight() const { return m_ChildForceExpandHeight; }
  // Setters ask for a layout pass.
  void SetSpacing(float v);
  void SetChildForceExpandWidth(bool v);
  void SetChildForceExpandHeight(bool v);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  static void Describe(platform::TypeBuilder<GameEngineFullWidthLayoutGroup>& t);

 private:
  platform::Vector2 ParentSize() const;
};

}  // namespace kickabout
