#pragma once
// Wraps its children into rows like words of a text: a child goes on the current row while it
// fits into the width inside the padding (0.5 units of slack), else it starts the next row.
// Rows are aligned by childAlignment; lower alignments fill from the bottom up (in reverse
// child order). After a layout, `columnCount` is the longest row's child count, which grid
// navigation uses as the number of columns.
//
// Height: the layout-input pass works the rows out for the current width and reports their
// total as minimum and preferred height, so a content size fitter can size the group to it.
#include <vector>

#include "platform/ui/LayoutGroup.h"

namespace kickabout {

class GameEngineFlowLayoutGroup : public platform::LayoutGroup {
  KB_COMPONENT(GameEngineFlowLayoutGroup, platform::LayoutGroup)

 public:
  float SpacingX = 0;
  float SpacingY = 0;
  /// Spreads a row's free width as extra spacing between its children.
  bool ExpandHorizontalSpacing = false;
  /// Shares a row's free width out among its children.
  bool ChildForceExpandWidth = false;
  /// Children take the row's height.
  bool ChildForceExpandHeight = false;
  /// Children without a preferred width get one column of `ChildColumns`.
  bool ChildForceWidth = false;
  int ChildColumns = 4;

  // ---- after a layout
  float _layoutHeight = 0;
  int columnCount = 0;

  bool IsCenterAlign() const;
  bool IsRightAlign() const;
  bool IsMiddleAlign() const;
  bool IsLowerAlign() const;

  /// Lays the children out for `width` along `axis` (0 horizontal, 1 vertical); with
  /// `layoutInput` nothing is placed. Returns the total height of the rows with padding.
  float SetLayout(float width, int axis, bool layoutInput);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  static void Describe(platform::TypeBuilder<GameEngineFlowLayoutGroup>& t);

 private:
  float ChildWidth(platform::RectTransform& child, float available) const;
  void LayoutRow(float rowWidth, float rowHeight, float availableWidth, float x, float y, int axis);
  std::vector<platform::RectTransform*> _rowList;
};

}  // namespace kickabout
