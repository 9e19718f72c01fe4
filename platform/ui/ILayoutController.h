#pragma once
// Something that sets rectangles during the layout pass: layout groups place their children,
// self controllers (content size fitters) size their own object. On one object self
// controllers run before the others.
namespace platform {

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  /// True for controllers that only size their own rectangle.
  virtual bool isSelfController() const { return false; }
};

}  // namespace platform
