#pragma once
// The game's key-value progress store: string records kept in memory for the whole run.
// Values are kept as text (ints in decimal, bools as "1"/"0"). Writing the profile file is the
// job of the progress-file support; until it is wired in, SaveToDisk only counts the saves.
#include <string>
#include <utility>
#include <vector>

namespace kickabout {

class SaveSystem {
 public:
  static constexpr const char* kFileNameStandard = "gamedata";

  /// Once per run: the first call wins, later calls do nothing.
  static void Initialize(const std::string& fileName = "");
  static bool loaded();
  static const std::string& file();

  /// Ignored for an empty name; replaces the first record with that key or appends one.
  static void SetInt(const std::string& name, int value);
  static void SetBool(const std::string& name, bool value);
  /// `defaultValue` for an empty name or a missing record; 0 when the text does not parse.
  static int GetInt(const std::string& name, int defaultValue = 0);
  /// True exactly when the stored text is "1".
  static bool GetBool(const std::string& name);
  static bool HasKey(const std::string& name);
  /// Removes the first record with that key (nothing is written).
  static void Delete(const std::string& name);
  /// Writes the records when there is at least one.
  static void SaveToDisk();
  /// Number of SaveToDisk calls that had records to write; for tests.
  static int saveCount();

  /// Drops every record and the initialised state; for tests and tools that start over.
  static void Clear();

 private:
  static void SetText(const std::string& name, std::string value);
  struct State {
    std::string file;
    bool loaded = false;
    std::vector<std::pair<std::string, std::string>> items;
    int saves = 0;
  };
  static State& state();
};

}  // namespace kickabout
