#pragma once
// Where files live. Both folders default to $XDG_DATA_HOME/kickabout (else
// ~/.local/share/kickabout); --data-dir overrides both. Folders are created on first use.
#include <cstddef>
#include <string>

namespace platform {

class Paths {
 public:
  static std::string persistentDataPath();
  static std::string privateFilesPath();
  /// Resolves the default folder from the environment.
  static std::string DefaultDataPath();
};

/// Writes a whole file atomically: a temporary file beside it ("<path>.tmp"), flushed and
/// synced, then renamed over the target. On failure the old file is untouched; returns false.
[[nodiscard]] bool WriteFileAtomic(const std::string& path, const std::string& bytes);
/// Reads a whole file; false when it cannot be read.
[[nodiscard]] bool ReadFile(const std::string& path, std::string& out);
/// Reads a whole file of at most `maxBytes`; false, with the reason in `why` ("cannot read",
/// "larger than the limit"), otherwise. The size is checked before anything is read.
[[nodiscard]] bool ReadFileUpTo(const std::string& path, std::string& out, std::size_t maxBytes,
                                std::string* why = nullptr);
/// Creates the folder and its parents; true when it exists afterwards.
bool MakeDirectories(const std::string& path);

}  // namespace platform
