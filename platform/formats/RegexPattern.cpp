#include "platform/formats/RegexPattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "platform/core/Log.h"

namespace platform {

struct RegexPattern::Code {
  pcre2_code* code = nullptr;
  pcre2_match_data* match = nullptr;
  ~Code() {
    pcre2_match_data_free(match);
    pcre2_code_free(code);
  }
};

namespace {
std::string ErrorText(int error) {
  PCRE2_UCHAR message[256];
  if (pcre2_get_error_message(error, message, sizeof message) < 0) return std::to_string(error);
  return reinterpret_cast<const char*>(message);
}

// Length of the well-formed UTF-8 character at `i`, 0 when the byte there does not begin one
// (stray continuation bytes, overlong forms, surrogates, code points above U+10FFFF).
size_t Utf8CharLength(std::string_view s, size_t i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = at(i);
  if (c < 0x80) return 1;
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;  // overlong
    if (c == 0xED) hi = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;  // overlong
    if (c == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (i + n > s.size() || at(i + 1) < lo || at(i + 1) > hi) return 0;
  for (size_t k = 2; k < n; ++k)
    if ((at(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

// Where the first byte is that is not part of a well-formed UTF-8 character; npos for none.
size_t FirstInvalidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t n = Utf8CharLength(text, i);
    if (n == 0) return i;
    i += n;
  }
  return std::string_view::npos;
}

// `text` with every such byte replaced by U+FFFD (as the text drawing shows them).
std::string ReplaceInvalidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size();) {
    const size_t n = Utf8CharLength(text, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace

RegexPattern::RegexPattern(std::string_view pattern) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   PCRE2_UTF, &error, &offset, nullptr);
  if (!code) {
    Log::Error("RegexPattern: pattern '" + std::string(pattern) + "' does not compile at " +
               std::to_string(offset) + ": " + ErrorText(error));
    return;
  }
  auto compiled = std::make_unique<Code>();
  compiled->code = code;
  compiled->match = pcre2_match_data_create_from_pattern(code, nullptr);
  if (!compiled->match) {
    Log::Error("RegexPattern: no memory for the match data of '" + std::string(pattern) + "'");
    return;
  }
  code_ = std::move(compiled);
}

RegexPattern::~RegexPattern() = default;

std::vector<std::string> RegexPattern::Split(std::string_view input) const {
  std::vector<std::string> pieces;
  if (!code_) {
    pieces.emplace_back(input);
    return pieces;
  }
  // PCRE2 stops at the first byte that is not UTF-8, and no character class matches one, so a
  // text with a stray Latin-1 byte would not split (or split wrongly): such bytes are read as
  // U+FFFD first. After that the text is known to be valid, and PCRE2 need not check it again
  // on every call (which would cost the whole rest of the text per match).
  std::string repaired;
  std::string_view text = input;
  if (const size_t bad = FirstInvalidUtf8(input); bad != std::string_view::npos) {
    Log::Warning("RegexPattern: the text is not UTF-8 at byte " + std::to_string(bad) +
                 "; bytes that are not are read as U+FFFD");
    repaired = ReplaceInvalidUtf8(input);
    text = repaired;
  }
  const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  PCRE2_SIZE start = 0;     // where the current piece begins
  PCRE2_SIZE searchAt = 0;  // where the next search begins
  while (searchAt <= text.size()) {
    const int rc = pcre2_match(code_->code, subject, text.size(), searchAt, PCRE2_NO_UTF_CHECK,
                               code_->match, nullptr);
    if (rc < 0) {
      // No further match; anything else (a match limit) is logged and the rest stays one piece.
      if (rc != PCRE2_ERROR_NOMATCH) Log::Error("RegexPattern: match failed: " + ErrorText(rc));
      break;
    }
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(code_->match);
    if (ov[1] == ov[0]) {
      // An empty match splits nothing; step over one character (UTF-8 aware) and go on.
      searchAt = ov[1] + 1;
      while (searchAt < text.size() && (static_cast<unsigned char>(text[searchAt]) & 0xC0) == 0x80)
        ++searchAt;
      continue;
    }
    pieces.emplace_back(text.substr(start, ov[0] - start));
    start = searchAt = ov[1];
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

}  // namespace platform
