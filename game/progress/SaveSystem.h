#pragma once
// The game's key-value progress store: string records kept in memory for the whole run and
// written as a whole to the profile file (persistent data folder + "/" + file) on request.
//
// File format: a .NET binary object stream of a `DataState` whose `items` list holds one
// `SaveData` (`Key`, `Value`) per record, in record order (platform/formats/NrbfProfile.h;
// docs/profile-format.md). Keys are plain text. A value is its text form (ints in decimal, bools
// "1"/"0") with every UTF-16 code unit XORed with kValueScrambleKey; the same step restores it.
// The constant is part of the file format and never changes.
//
// Saving is atomic: the list goes to "<file>.tmp" in the same folder, which is flushed and
// renamed over the profile, and the folder is flushed; a crash at any moment leaves the old or
// the new profile. A profile that cannot be read is renamed to "<file>.unreadable-<date>" (kept
// for a look by hand, never deleted) and the run starts with an empty store.
//
// Static state, main thread only. Records set before Initialize stay in memory when there is no
// profile file to load; use before Initialize is otherwise not supported.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kickabout {

class SaveSystem {
 public:
  static constexpr const char* kFileNameStandard = "gamedata";
  /// XOR constant of the value scrambling (one byte, applied to each UTF-16 code unit).
  static constexpr uint8_t kValueScrambleKey = 0x4B;

  /// Once per run: the first call wins, later calls do nothing. Loads the profile file when it
  /// exists ("[SaveGame] --> Loading the save file: <path>" is logged).
  static void Initialize(const std::string& fileName = "");
  static bool loaded();
  static const std::string& file();
  /// Full path of the profile file; empty before Initialize.
  static std::string path();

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
  /// Writes all records to the profile file. With no records nothing is written, unless a
  /// profile file exists: it then gets the empty list, so deleted records do not come back.
  /// False (and an error line) when the file could not be written; the records stay in memory.
  static bool SaveToDisk();
  /// Number of SaveToDisk calls that wrote the file; for tests.
  static int saveCount();

  /// The records in order (key, plain value text); for tools and tests.
  static const std::vector<std::pair<std::string, std::string>>& records();

  /// The value scrambling (an involution): UTF-8 in, UTF-8 out.
  static std::string Scramble(const std::string& text);

  /// Drops every record and the initialised state; for tests and tools that start over.
  static void Clear();

 private:
  static void SetText(const std::string& name, std::string value);
  static void Load();
  struct State {
    std::string file;
    std::string path;
    bool loaded = false;
    std::vector<std::pair<std::string, std::string>> items;
    int saves = 0;
  };
  static State& state();
};

}  // namespace kickabout
