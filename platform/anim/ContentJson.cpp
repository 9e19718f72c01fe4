/*
 * Reads a content file as text and parses it as JSON; either failure is logged under the caller's
 * name and gives an empty result.
 */
#include "platform/anim/ContentJson.h"

#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace platform {

std::optional<nlohmann::json> LoadContentJson(const std::string& file, const std::string& who,
                                              const std::string& what) {
  auto text = Resources::LoadText(file);
  if (!text) {
    Log::Error(who + ": cannot read " + what + " (" + file + ")");
    return std::nullopt;
  }
  std::string error;
  auto doc = JsonFile::Parse(*text, file, &error);
  // The parser's own message, handed back through `error`, is what gets logged here.
  if (!doc) Log::Error(who + ": " + error);
  return doc;
}

}  // namespace platform
