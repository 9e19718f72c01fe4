#pragma once
// Course-wide constants. Every course is played as exactly MAX_HOLES levels: level MAX_HOLES is
// the last one, and course totals always run over levels 1..MAX_HOLES.
namespace kickabout {

class Course {
 public:
  static constexpr int MAX_HOLES = 9;
};

}  // namespace kickabout
