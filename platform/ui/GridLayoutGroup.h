#pragma once
// Places the children in a grid of equal cells (cellSize, spacing), filled from startCorner
// along startAxis. constraint fixes the number of columns or rows (constraintCount); Flexible
// fits as many cells per row as the width allows.
#include "platform/ui/LayoutGroup.h"

namespace platform {

template <class T>
class TypeBuilder;

class GridLayoutGroup : public LayoutGroup {
  KB_COMPONENT(GridLayoutGroup, LayoutGroup)

 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

  static void Describe(TypeBuilder<GridLayoutGroup>& t);

 private:
  void SetCellsAlongAxis(int axis);
};

}  // namespace platform
