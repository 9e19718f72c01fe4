#pragma once
// Reading the animation content files (controllers and clips).
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace platform {

/// The parsed document of content file `file`, or nothing with an error line that starts with
/// `who` and names `what` ("controller \"Panel\"") when the file is missing or not JSON.
std::optional<nlohmann::json> LoadContentJson(const std::string& file, const std::string& who,
                                              const std::string& what);

}  // namespace platform
