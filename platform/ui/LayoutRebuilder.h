#pragma once
// Runs the layout pass over a tree and records requests for one. Game code that changes a
// layout input the canvas cannot see (a field written directly, a size a layout group reads)
// calls MarkLayoutForRebuild; the canvas then lays out again before its next draw or raycast.
// The request is dropped when no layout controller on the element or its parent reads it.
// Structural changes (children added, removed, activated) are noticed by the canvas itself.
namespace platform {

class RectTransform;

class LayoutRebuilder {
 public:
  static void MarkLayoutForRebuild(RectTransform& rect);
  /// Lays out the tree below `root` at once: horizontal inputs (children first), horizontal
  /// placement (parents first), then the same for the vertical axis.
  static void Rebuild(RectTransform& root);
  /// Marks and, when the element is in a canvas, updates that canvas at once.
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

}  // namespace platform
