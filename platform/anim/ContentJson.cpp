#include "platform/anim/ContentJson.h"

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
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    Log::Error(who + ": " + file + ": not valid JSON");
    return std::nullopt;
  }
  return doc;
}

}  // namespace platform
