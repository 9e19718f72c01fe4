#pragma once
// The game's profile file as a .NET binary object stream: a root object of class `DataState`
// whose member `items` is a `System.Collections.Generic.List<SaveData>`, each `SaveData` with the
// string members `Key` and `Value`. The classes live in the library (assembly)
//
//     Kickabout, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null
//
// in the global namespace. This name is part of the file format: .NET readers look the classes
// up under it, so it never changes. The record layout follows what a .NET runtime's
// BinaryFormatter writes for that graph (header, library, DataState, the List with `_items`,
// `_size` and `_version`, the element array with spare capacity as nulls, one SaveData record
// followed by ClassWithId records, strings inline, MessageEnd); docs/profile-format.md has the
// byte-level picture.
//
// This layer keeps the strings as they are; the value scrambling is the progress store's.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class NrbfProfile {
 public:
  static constexpr const char* kLibraryName =
      "Kickabout, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr const char* kDataStateClass = "DataState";
  static constexpr const char* kSaveDataClass = "SaveData";

  /// Key and value, UTF-8.
  using Item = std::pair<std::string, std::string>;

  /// The whole stream for these records, in order.
  static std::string Write(const std::vector<Item>& items);

  /// Reads a stream written by Write or by a .NET runtime for the same classes (it also takes
  /// `items` as a plain SaveData array, shared and forward-referenced strings and objects, and
  /// any library name). A null key drops that record, a null value reads as "". False with a
  /// message in `error` for anything else; `items` is then empty.
  [[nodiscard]] static bool Read(std::string_view bytes, std::vector<Item>& items,
                                 std::string& error);
};

}  // namespace platform
