/*
 * Compiles a pattern once with PCRE2 and reuses it, together with one match buffer, for every
 * Split. If compilation fails, code_ stays null, and both Split and the destructor check for that.
 */
#include "ui/localization/LocalizationPattern.h"

// Must precede the include: it makes the unsuffixed PCRE2 names refer to the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "platform/core/Log.h"

namespace kickabout {

struct LocalizationPattern::Code {
  pcre2_code* code = nullptr;
  pcre2_match_data* match = nullptr;
};

LocalizationPattern::LocalizationPattern(std::string_view pattern) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   PCRE2_UTF, &error, &offset, nullptr);
  if (!code) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(error, message, sizeof message);
    platform::Log::Error("GameEngineLocalization: pattern '" + std::string(pattern) +
                         "' does not compile at " + std::to_string(offset) + ": " +
                         reinterpret_cast<const char*>(message));
    return;
  }
  code_ = new Code{code, pcre2_match_data_create_from_pattern(code, nullptr)};
}

LocalizationPattern::~LocalizationPattern() {
  if (!code_) return;
  pcre2_match_data_free(code_->match);
  pcre2_code_free(code_->code);
  delete code_;
}

// Splitting "a;;b" at ";" matches bytes 1-2 and 2-3 and gives "a", "" and "b"; an empty text gives
// one empty piece.
std::vector<std::string> LocalizationPattern::Split(std::string_view text) const {
  std::vector<std::string> pieces;
  if (!code_) {
    pieces.emplace_back(text);
    return pieces;
  }
  const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  PCRE2_SIZE start = 0;     // where the current piece begins
  PCRE2_SIZE searchAt = 0;  // where the next search begins
  while (searchAt <= text.size()) {
    const int rc =
        pcre2_match(code_->code, subject, text.size(), searchAt, 0, code_->match, nullptr);
    if (rc < 0) break;  // no further match (or a match error: the rest is one piece)
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(code_->match);
    if (ov[1] == ov[0]) {
      // An empty match splits nothing; step over one character (UTF-8 aware) and go on.
      searchAt = ov[1] + 1;
      // Skips UTF-8 continuation bytes, since a search has to begin on a character boundary: past
      // a two-byte character at 0, searchAt goes from 1 to 2.
      while (searchAt < text.size() && (static_cast<unsigned char>(text[searchAt]) & 0xC0) == 0x80)
        ++searchAt;
      continue;
    }
    pieces.emplace_back(text.substr(start, ov[0] - start));
    start = searchAt = ov[1];
  }
  // The rest after the last match is added even when empty, so the result has at least one piece.
  pieces.emplace_back(text.substr(start));
  return pieces;
}

}  // namespace kickabout
