#pragma once
// A compiled regular expression in Perl syntax (look-ahead included) over UTF-8 text, used to
// split text into pieces, as the localisation table is split into lines and cells. Backed by
// PCRE2, which stays private to platform/formats: no PCRE2 type shows here.
// One object is used from one thread at a time (the match data is kept between calls).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class RegexPattern {
 public:
  /// Compiles `pattern`; a pattern that does not compile is logged and matches nothing
  /// (valid() is false), so Split then returns the whole text as one piece.
  explicit RegexPattern(std::string_view pattern);
  ~RegexPattern();
  RegexPattern(const RegexPattern&) = delete;
  RegexPattern& operator=(const RegexPattern&) = delete;

  bool valid() const { return code_ != nullptr; }
  /// The pieces between the matches, empty pieces included (as a regex split does). An empty
  /// match splits nothing, so a split never cuts a UTF-8 character in two. A byte that is not
  /// part of a well-formed UTF-8 character is logged (once per call) and comes back as U+FFFD,
  /// as text drawing shows it; the rest splits as usual.
  std::vector<std::string> Split(std::string_view text) const;

 private:
  struct Code;
  std::unique_ptr<Code> code_;
};

}  // namespace platform
