#pragma once
// A compiled regular expression (Perl syntax with look-ahead, UTF-8) used to split the text
// table into lines and cells. Backed by PCRE2; no PCRE2 type shows here.
// Main thread only (the match data is kept between calls).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kickabout {

class LocalizationPattern {
 public:
  /// Compiles `pattern`; a pattern that does not compile is logged and matches nothing
  /// (valid() is false), so Split then returns the whole text as one piece.
  explicit LocalizationPattern(std::string_view pattern);
  ~LocalizationPattern();
  LocalizationPattern(const LocalizationPattern&) = delete;
  LocalizationPattern& operator=(const LocalizationPattern&) = delete;

  bool valid() const { return code_ != nullptr; }
  /// The pieces between the matches, empty pieces included (as a regex split does).
  std::vector<std::string> Split(std::string_view text) const;

 private:
  struct Code;
  Code* code_ = nullptr;
};

}  // namespace kickabout
