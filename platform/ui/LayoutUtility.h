#pragma once
// Reads the layout sizes of an object from all its active ILayoutElement components
// (highest layoutPriority wins; negative answers are ignored). Axis 0 is horizontal.
namespace platform {

class RectTransform;

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  /// At least the minimum size.
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  static float GetMinWidth(const RectTransform& r) { return GetMinSize(r, 0); }
  static float GetMinHeight(const RectTransform& r) { return GetMinSize(r, 1); }
  static float GetPreferredWidth(const RectTransform& r) { return GetPreferredSize(r, 0); }
  static float GetPreferredHeight(const RectTransform& r) { return GetPreferredSize(r, 1); }
  static float GetFlexibleWidth(const RectTransform& r) { return GetFlexibleSize(r, 0); }
  static float GetFlexibleHeight(const RectTransform& r) { return GetFlexibleSize(r, 1); }
  /// True when an enabled ILayoutIgnorer on the object says so.
  static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace platform
