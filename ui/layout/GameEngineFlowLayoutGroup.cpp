/*
 * Wraps children into rows for a given width and places them one axis at a time. SetLayout serves
 * both measuring and placing: it collects children in _rowList until the next one does not fit,
 * passes each finished row to LayoutRow when placing, and returns the total height. The vertical
 * input pass has to run before the vertical placement, because it stores the _layoutHeight that
 * middle alignment centres by.
 */
#include "ui/layout/GameEngineFlowLayoutGroup.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace kickabout {

using platform::LayoutUtility;
using platform::RectTransform;

void GameEngineFlowLayoutGroup::Describe(platform::TypeBuilder<GameEngineFlowLayoutGroup>& t) {
  using S = GameEngineFlowLayoutGroup;
  const auto size = platform::NumberRange::Between(0, 100000);
  t.Field("SpacingX", &S::SpacingX, size)
      .Field("SpacingY", &S::SpacingY, size)
      .Field("ExpandHorizontalSpacing", &S::ExpandHorizontalSpacing)
      .Field("ChildForceExpandWidth", &S::ChildForceExpandWidth)
      .Field("ChildForceExpandHeight", &S::ChildForceExpandHeight)
      .Field("ChildForceWidth", &S::ChildForceWidth)
      .Field("ChildColumns", &S::ChildColumns, platform::NumberRange::Between(1, 1000));
}

// The alignment values form a grid of three by three, counted row by row: the remainder by 3 gives
// left, centre or right, the quotient gives upper, middle or lower. Value 5 is therefore right and
// middle.
bool GameEngineFlowLayoutGroup::IsCenterAlign() const {
  const int a = static_cast<int>(childAlignment);
  return a == 1 || a == 4 || a == 7;
}
bool GameEngineFlowLayoutGroup::IsRightAlign() const {
  const int a = static_cast<int>(childAlignment);
  return a == 2 || a == 5 || a == 8;
}
bool GameEngineFlowLayoutGroup::IsMiddleAlign() const {
  const int a = static_cast<int>(childAlignment);
  return a >= 3 && a <= 5;
}
bool GameEngineFlowLayoutGroup::IsLowerAlign() const {
  return static_cast<int>(childAlignment) >= 6;
}

// The widest child minimum is enough for the group, since each child can have a row of its own.
void GameEngineFlowLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  float widest = 0;
  for (RectTransform* child : rectChildren())
    widest = std::max(widest, LayoutUtility::GetMinSize(*child, 0));
  SetLayoutInputForAxis(widest + padding.horizontal(), -1, -1, 0);
}

void GameEngineFlowLayoutGroup::CalculateLayoutInputVertical() {
  // The height follows from the width, so the rectangle's width has to be settled by now. Nothing
  // is placed in this pass, which leaves the axis argument without effect.
  _layoutHeight = SetLayout(rectTransform().rect().width, 1, true);
  SetLayoutInputForAxis(_layoutHeight, _layoutHeight, -1, 1);
}

void GameEngineFlowLayoutGroup::SetLayoutHorizontal() {
  SetLayout(rectTransform().rect().width, 0, false);
}
void GameEngineFlowLayoutGroup::SetLayoutVertical() {
  SetLayout(rectTransform().rect().width, 1, false);
}

float GameEngineFlowLayoutGroup::ChildWidth(RectTransform& child, float available) const {
  float w = LayoutUtility::GetPreferredSize(child, 0);
  if (w == 0 && ChildForceWidth) {
    const int columns = std::max(1, ChildColumns);
    // With 430 available, a spacing of 10 and 4 columns, the three gaps take 30 and each column
    // gets 100. The floor of one column above prevents a division by zero.
    w = (available - SpacingX * static_cast<float>(columns - 1)) / static_cast<float>(columns);
  }
  return w;
}

float GameEngineFlowLayoutGroup::SetLayout(float width, int axis, bool layoutInput) {
  columnCount = 0;
  const float H = rectTransform().rect().height;
  const float W = width - padding.horizontal();
  const bool lower = IsLowerAlign();
  float y = lower ? padding.bottom : padding.top;

  std::vector<RectTransform*> order(rectChildren().begin(), rectChildren().end());
  // Lower alignments fill from the bottom, so the last children are taken first; LayoutRow turns
  // each row round again to keep its children in left to right order.
  if (lower) std::reverse(order.begin(), order.end());

  // A row's y, measured down from the top edge as the base group places children.
  auto rowY = [&](float rowTop, float rowHeight) {
    // Here y counts upwards from the bottom edge and is turned into a distance from the top:
    // height 500, row start 10 and row height 40 give 450.
    if (lower) return H - rowTop - rowHeight;
    if (IsMiddleAlign()) return rowTop + H / 2 - _layoutHeight / 2;
    return rowTop;
  };

  _rowList.clear();
  float rowSum = 0, tallest = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    RectTransform& child = *order[i];
    const float w = std::min(ChildWidth(child, W), W);
    const float h = LayoutUtility::GetPreferredSize(child, 1);
    // rowSum already holds the spacing after each earlier child. With W 300, spacing 10 and
    // children 100 wide, two children make 220, and a third would need 320, so it wraps and the
    // finished row is placed with width 210. An empty row takes its child without this test.
    if (!_rowList.empty() && W + 0.5f < rowSum + w) {
      columnCount = std::max(columnCount, static_cast<int>(_rowList.size()));
      if (!layoutInput)
        LayoutRow(rowSum - SpacingX, tallest, W, padding.left, rowY(y, tallest), axis);
      _rowList.clear();
      y += tallest + SpacingY;
      rowSum = 0;
      tallest = 0;
    }
    _rowList.push_back(&child);
    rowSum += w;
    if (i + 1 < order.size()) rowSum += SpacingX;
    tallest = std::max(tallest, h);
  }
  // The last row carries no spacing after its last child, so its width is the sum as it stands.
  if (!_rowList.empty() && !layoutInput)
    LayoutRow(rowSum, tallest, W, padding.left, rowY(y, tallest), axis);
  // The last row never passes through the wrap branch, so it is counted here; without children the
  // count stays 0.
  columnCount = std::max(columnCount, static_cast<int>(_rowList.size()));
  _rowList.clear();
  return y + tallest + (lower ? padding.top : padding.bottom);
}

void GameEngineFlowLayoutGroup::LayoutRow(float rowWidth, float rowHeight, float availableWidth,
                                          float x, float y, int axis) {
  const size_t count = _rowList.size();
  if (count == 0) return;
  float free = availableWidth - rowWidth;
  float extra = 0, gap = 0;
  if (ChildForceExpandWidth) {
    // A free width of 60 over three children adds 20 to each, which leaves nothing for alignment
    // or gaps.
    extra = free / static_cast<float>(count);
    free = 0;
  } else {
    if (IsCenterAlign())
      x += free / 2;
    else if (IsRightAlign())
      x += free;
    // Two children are needed for a gap to exist, and the test avoids dividing by zero. The
    // corrections below cancel the alignment shift, so a spread row starts at the left again.
    if (ExpandHorizontalSpacing && count >= 2) {
      gap = free / static_cast<float>(count - 1);
      if (IsCenterAlign())
        x -= gap / 2 * static_cast<float>(count - 1);
      else if (IsRightAlign())
        x -= gap * static_cast<float>(count - 1);
    }
  }
  const bool lower = IsLowerAlign();
  for (size_t k = 0; k < count; ++k) {
    RectTransform& child = *_rowList[lower ? count - 1 - k : k];
    // The width is worked out as it was for wrapping, so the placed row matches the measured one.
    const float width = std::min(ChildWidth(child, availableWidth) + extra, availableWidth);
    const float height =
        ChildForceExpandHeight ? rowHeight : LayoutUtility::GetPreferredSize(child, 1);
    float childY = y;
    if (IsMiddleAlign())
      childY = y + (rowHeight - height) / 2;
    else if (lower)
      childY = y + rowHeight - height;
    if (k > 0) x += gap;
    if (axis == 0)
      SetChildAlongAxis(child, 0, x, width);
    else
      SetChildAlongAxis(child, 1, childY, height);
    if (k + 1 < count) x += width + SpacingX;
  }
}

}  // namespace kickabout
