#pragma once
// Something that reports layout sizes for its object: minimum, preferred and flexible size per
// axis (a negative value means "no opinion"). Components implement it beside Component; the
// layout pass calls CalculateLayoutInputHorizontal on every element (children before parents),
// then the controllers' SetLayoutHorizontal (parents before children), then the same for the
// vertical axis. When several elements on one object answer, the highest layoutPriority wins.
namespace platform {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

}  // namespace platform
