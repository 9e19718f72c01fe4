/*
 * Turns JSON text or files into a document tree, or a one-line message saying why not. A file is
 * first read up to the byte limit, then goes through the same steps as text: size, nesting, then
 * the library's parser. The first step that refuses ends the call, and the error pointer may be
 * null.
 */
#include "platform/core/JsonFile.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "platform/core/Paths.h"

namespace platform {

// Only quotes, backslashes and brackets matter here, so malformed text still gets a count. With
// stopAbove 2, "[[[[" returns 3 at its third bracket.
int JsonFile::NestingDepth(std::string_view text, int stopAbove) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > stopAbove) return deepest;
    } else if (c == ']' || c == '}') {
      // Without the floor, the leading closers in "]][[" would cancel the two openers and hide
      // their depth.
      depth = std::max(0, depth - 1);  // unbalanced text is the parser's to report
    }
  }
  return deepest;
}

// Keeps its own stack of nodes and depths. A lone scalar gives 0; for {"a":[1]} the object gives
// 1, the array 2, and the number is skipped.
int JsonFile::NestingDepth(const nlohmann::json& value) {
  std::vector<std::pair<const nlohmann::json*, int>> todo{{&value, 0}};
  int deepest = 0;
  while (!todo.empty()) {
    auto [j, d] = todo.back();
    todo.pop_back();
    if (!j->is_structured()) continue;
    deepest = std::max(deepest, d + 1);
    for (const auto& child : *j) todo.emplace_back(&child, d + 1);
  }
  return deepest;
}

std::optional<nlohmann::json> JsonFile::Parse(std::string_view text, const std::string& name,
                                              std::string* error, JsonLimits lim) {
  auto fail = [&](const std::string& why) -> std::optional<nlohmann::json> {
    if (error) *error = name + ": " + why;
    return std::nullopt;
  };
  if (text.size() > lim.maxBytes)
    return fail("file of " + std::to_string(text.size()) + " bytes is larger than the limit of " +
                std::to_string(lim.maxBytes));
  if (const int depth = NestingDepth(text, lim.maxDepth); depth > lim.maxDepth)
    return fail("nested deeper than the limit of " + std::to_string(lim.maxDepth) + " levels");
  try {
    // The library's exceptions derive from std::exception, so their handler has to come first; the
    // second takes others such as std::bad_alloc.
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    // parse_error for syntax, out_of_range for numbers such as 1e999, type_error for bad UTF-8
    return fail(std::string("not valid JSON: ") + e.what());
  } catch (const std::exception& e) {
    return fail(std::string("cannot be read: ") + e.what());
  }
}

std::optional<nlohmann::json> JsonFile::Read(const std::string& path, std::string* error,
                                             JsonLimits lim) {
  std::string text, why;
  if (!ReadFileUpTo(path, text, lim.maxBytes, &why)) {
    if (error) *error = path + ": " + why;
    return std::nullopt;
  }
  return Parse(text, path, error, lim);
}

}  // namespace platform
