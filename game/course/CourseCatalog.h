#pragma once
// Reads the course list from content ("assets/courses/courses.json"):
//   {"courses": [{"key": "meadow", "displayName": "...", "starsToUnlock": 0,
//                 "infoTextColor": [1,1,1], "levels": [{"par": 3, "windSpeedMin": 0,
//                 "windSpeedMax": 0}, ...]}, ...]}
// Each level record gets the id key + "_" + its number, which level scenes use to name it.
#include <memory>
#include <string>
#include <vector>

#include "game/course/CourseDefinition.h"

namespace kickabout {

class CourseCatalog {
 public:
  using CourseList = std::vector<std::shared_ptr<CourseDefinition>>;

  /// Parses a course list document. Bad entries are reported in `errors` (and logged) and
  /// skipped; the rest loads. A document that is not JSON yields an empty list.
  static CourseList Parse(const std::string& text, const std::string& fileName,
                          std::vector<std::string>* errors = nullptr);
  /// Reads and parses a content resource; an empty list when it is missing.
  static CourseList Load(const std::string& resourceName,
                         std::vector<std::string>* errors = nullptr);
};

}  // namespace kickabout
