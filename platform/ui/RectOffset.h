#pragma once
// Padding inside a layout group's rectangle, in canvas units.
namespace platform {

template <class S>
class RecordBuilder;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  static void Describe(RecordBuilder<RectOffset>& r);
};

}  // namespace platform
