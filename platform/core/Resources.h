#pragma once
// Named resources built into the application: files under the content folder, addressed by
// relative paths such as "scenes/Menu.json" or "assets/courses.json". Names that are absolute
// or climb out with ".." are refused.
#include <optional>
#include <string>

namespace platform {

class Resources {
 public:
  /// The content folder in use.
  static const std::string& contentRoot();
  /// Order: --content-dir, $KICKABOUT_CONTENT, <exe dir>/content, <exe dir>/../share/kickabout/content,
  /// then the source tree's content folder.
  static void SetContentRoot(const std::string& path);
  static bool Exists(const std::string& name);
  /// The file's bytes, or nothing (with an error line) when missing, refused or larger than
  /// limits::kMaxContentFileBytes.
  static std::optional<std::string> LoadText(const std::string& name);
  /// Full path of a resource, or "" when refused.
  static std::string PathOf(const std::string& name);
};

}  // namespace platform
