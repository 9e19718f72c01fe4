#pragma once
// Key-value preferences kept in "preferences.json" in the persistent data folder. Changes are
// in memory until Save(); the runtime also saves on quit. Saving is atomic. A file that cannot
// be read (not JSON, not an object, too large or too deep, see docs/limits.md) is renamed to
// "preferences.json.unreadable-<UTC time>" before anything replaces it. A stored number that
// does not fit what is asked for (an int beyond 32 bits, a float beyond float) reads as the
// default, with one warning per key.
#include <string>

namespace platform {

class Preferences {
 public:
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  /// Adds `delta` to the stored int (or to `defaultValue` when there is none), saturating at the
  /// int range instead of overflowing; stores and returns the result. For counters.
  static int IncrementInt(const std::string& key, int delta = 1, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// Writes the file; false (and an error line) when it cannot be written.
  static bool Save();
  /// Re-reads the file, dropping unsaved changes; for tests and tools.
  static void Reload();
};

}  // namespace platform
