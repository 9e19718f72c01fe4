#pragma once
// An object whose component says ignoreLayout() is skipped by the layout group of its parent.
namespace platform {

class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace platform
