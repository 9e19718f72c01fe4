/*
 * Sizes and places equal cells in two stages that depend on each other. The input methods turn the
 * child count and the constraint into column and row counts and report the space these need. The
 * vertical one reads the rectangle's current width, so the horizontal axis must be settled before
 * it runs. SetCellsAlongAxis then gives the children their size on axis 0 and positions them on
 * both axes on axis 1.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEnumNames.h"

namespace platform {

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
  t.Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int n = static_cast<int>(rectChildren_.size());
  int count = std::max(1, constraintCount);
  int minColumns, preferredColumns;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = count;
  } else if (constraint == Constraint::FixedRowCount) {
    // Rounds up: 7 children in 3 rows give 2.333, so 3 columns. Taking off 0.001 stops a float
    // error from turning an exact quotient into one column more.
    minColumns = preferredColumns = Mathf::CeilToInt(n / static_cast<float>(count) - 0.001f);
  } else {
    minColumns = 1;
    // Aims at a roughly square grid: 10 children have a root of 3.16, so 4 columns are preferred.
    preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<float>(n)));
  }
  // Each column brings one spacing and the last is taken off again: 3 columns of 100 with spacing
  // 10 need 330 - 10 = 320 plus padding.
  SetLayoutInputForAxis(padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                        padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x,
                        -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int n = static_cast<int>(rectChildren_.size());
  int count = std::max(1, constraintCount);
  int minRows;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = Mathf::CeilToInt(n / static_cast<float>(count) - 0.001f);
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = count;
  } else {
    float width = rectTransform().rect().width;
    float step = cellSize.x + spacing.x;
    // One spacing is added to the width because the last cell has no gap after it: width 320, cell
    // 100, spacing 10 and no padding give 330 / 110 = 3. The 0.001 keeps such an exact fit from
    // rounding down to 2, and the 1e6 cap keeps the conversion to int in range.
    int cellCountX = step <= 0 ? std::max(1, n)
                               : std::max(1, Mathf::FloorToInt(std::min(
                                                 (width - padding.horizontal() + spacing.x + 0.001f) / step, 1e6f)));
    minRows = Mathf::CeilToInt(n / static_cast<float>(cellCountX));
  }
  float minSpace = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
  SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  int n = static_cast<int>(rectChildren_.size());
  if (axis == 0) {
    // Sizes first; positions follow in the vertical pass once both sizes are known.
    for (RectTransform* child : rectChildren_) {
      // Both anchors sit on one point, so the size delta is the cell's full size and does not
      // stretch with the parent.
      child->SetAnchors({0, 1}, {0, 1});
      child->SetSizeDelta(cellSize);
    }
    return;
  }
  // The clamps below use n as an upper bound and need it to be at least 1.
  if (n == 0) return;
  Rect r = rectTransform().rect();
  int count = std::max(1, constraintCount);
  int cellCountX = 1, cellCountY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = count;
    if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = count;
    if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
  } else {
    // A cell step of zero or less fits any number of cells in a line.
    auto fit = [](float space, float step) {
      return step <= 0 ? INT_MAX : std::max(1, Mathf::FloorToInt(std::min(space / step, 1e6f)));
    };
    // INT_MAX from fit is harmless here: the clamps below cut it to the child count, and dividing
    // an index by it gives 0, which keeps the children in one line.
    cellCountX = fit(r.width - padding.horizontal() + spacing.x + 0.001f, cellSize.x + spacing.x);
    cellCountY = fit(r.height - padding.vertical() + spacing.y + 0.001f, cellSize.y + spacing.y);
  }
  // The corner's number holds two flags: the remainder says right, the quotient says lower.
  // LowerLeft, 2, gives 0 and 1.
  int cornerX = static_cast<int>(startCorner) % 2;
  int cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Counts the columns and rows in use, so that the occupied block is aligned and not the room
    // available: 5 children with room for 3 by 4 use 3 by 2.
    actualX = Mathf::Clamp(cellCountX, 1, n);
    actualY = Mathf::Clamp(cellCountY, 1, Mathf::CeilToInt(n / static_cast<float>(cellsPerMainAxis)));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = Mathf::Clamp(cellCountY, 1, n);
    actualX = Mathf::Clamp(cellCountX, 1, Mathf::CeilToInt(n / static_cast<float>(cellsPerMainAxis)));
  }
  Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                   actualY * cellSize.y + (actualY - 1) * spacing.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int px, py;
    if (startAxis == Axis::Horizontal) {
      px = i % cellsPerMainAxis;
      py = i / cellsPerMainAxis;
    } else {
      px = i / cellsPerMainAxis;
      py = i % cellsPerMainAxis;
    }
    // Mirrors the index within the used block: with 3 columns, column 0 becomes 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    SetChildAlongAxis(*rectChildren_[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
    SetChildAlongAxis(*rectChildren_[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}

}  // namespace platform
