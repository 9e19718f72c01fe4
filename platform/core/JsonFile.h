#pragma once
// Reading JSON from content and stored files without trusting them: the file's size and the
// document's nesting are checked before the library builds a tree, and every error of the JSON
// library (syntax, numbers out of range such as 1e999, bad UTF-8) becomes a message instead of
// an exception. All loaders of the platform read JSON through here.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/ContentLimits.h"

namespace platform {

struct JsonLimits {
  std::size_t maxBytes = limits::kMaxContentFileBytes;
  int maxDepth = limits::kMaxJsonDepth;

  static constexpr JsonLimits Content() { return {}; }
  static constexpr JsonLimits Stored() {
    return {limits::kMaxStoredFileBytes, limits::kMaxJsonDepth};
  }
};

class JsonFile {
 public:
  /// Parses `text`. Nothing, with `error` set to "<name>: <reason>", when the text is larger or
  /// nests deeper than `lim`, or is not valid JSON. Never throws.
  static std::optional<nlohmann::json> Parse(std::string_view text, const std::string& name,
                                             std::string* error, JsonLimits lim = {});
  /// Reads and parses a file at `path`; a missing file says "cannot read".
  static std::optional<nlohmann::json> Read(const std::string& path, std::string* error,
                                            JsonLimits lim = {});
  /// Deepest nesting of arrays and objects in `text`, counted without building anything; stops
  /// counting once it passes `stopAbove`. Brackets inside strings do not count.
  static int NestingDepth(std::string_view text, int stopAbove);
  /// Deepest nesting of a parsed value, without recursion (documents made in code can be deep).
  static int NestingDepth(const nlohmann::json& value);
};

}  // namespace platform
