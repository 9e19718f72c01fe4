/*
 * Keeps the records as a list of plain text pairs in one static state and moves them between
 * memory and the profile file. Initialize fixes the path and loads; from then on the setters and
 * getters work on memory alone, and SaveToDisk writes the whole list. Scramble is applied at the
 * file boundary, once to a value on load and once on save, so the code in between sees plain text.
 * Lookups scan from the front, and both SetText and Load keep a key to one record.
 */
#include "game/progress/SaveSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <ctime>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/formats/NrbfProfile.h"

namespace kickabout {
namespace {

// UTF-8 -> code points; a byte that starts no valid sequence becomes U+FFFD.
std::u16string ToUtf16(const std::string& s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    char32_t cp = 0xFFFD;
    size_t len = 1;
    if (b < 0x80) {
      cp = b;
    } else {
      // Sequence length from the lead byte. Zero marks bytes that can start nothing: continuation
      // bytes, C0 and C1 (overlong forms) and F5 upwards (beyond U+10FFFF).
      const size_t need = b >= 0xF5 ? 0 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
      if (need != 0 && i + need <= s.size()) {
        char32_t v = b & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
        bool ok = true;
        for (size_t k = 1; k < need; ++k) {
          const auto c = static_cast<unsigned char>(s[i + k]);
          if ((c & 0xC0) != 0x80) {
            ok = false;
            break;
          }
          v = (v << 6) | (c & 0x3F);
        }
        // Smallest code point that needs this length: E0 80 80 decodes to 0, below 0x800, and is
        // refused as overlong.
        const char32_t min = need == 2 ? 0x80 : need == 3 ? 0x800 : 0x10000;
        if (ok && v >= min && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) {
          cp = v;
          len = need;
        }
      }
    }
    // A refused sequence advances by one byte, so decoding picks up again at the next valid lead
    // byte.
    i += len;
    // Beyond 16 bits a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, giving D83D and
    // DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Flushes a folder's entries (the rename of a save) to the disk.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

std::string DateStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Renames an unreadable profile out of the way without replacing an earlier one.
std::string MoveAside(const std::string& path) {
  std::string target = path + ".unreadable-" + DateStamp();
  std::error_code ec;
  // Two files set aside within one second would share a stamp, so the next one gets "-2", then
  // "-3".
  for (int n = 2; std::filesystem::exists(target, ec) && n < 100; ++n)
    target = path + ".unreadable-" + DateStamp() + "-" + std::to_string(n);
  std::filesystem::rename(path, target, ec);
  if (ec) return "";
  SyncFolder(std::filesystem::path(path).parent_path().string());
  return target;
}

}  // namespace

SaveSystem::State& SaveSystem::state() {
  // Built on first use, so calls do not depend on the order in which other statics are set up.
  static State s;
  return s;
}

std::string SaveSystem::Scramble(const std::string& text) {
  // Fast path: ASCII stays ASCII under a key below 0x80, byte for byte.
  bool ascii = true;
  for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  // A key with the high bit set would turn ASCII bytes into ones that are not valid UTF-8 by
  // themselves. With this key "1" becomes "z", and "z" becomes "1" again.
  static_assert(kValueScrambleKey < 0x80);
  if (ascii) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(c ^ kValueScrambleKey);
    return out;
  }
  // The key touches the low 8 bits of a code unit only, so a surrogate stays a surrogate of the
  // same half and a pair stays a pair.
  const std::u16string units = ToUtf16(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i] ^ kValueScrambleKey;
    // The two halves are scrambled separately and then joined into one code point, since valid
    // UTF-8 has no form for a lone surrogate.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size()) {
      const char16_t low = units[i + 1] ^ kValueScrambleKey;
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
      ++i;
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

void SaveSystem::Initialize(const std::string& fileName) {
  State& s = state();
  if (s.loaded) return;
  s.file = fileName.empty() ? kFileNameStandard : fileName;
  s.path = platform::Paths::persistentDataPath() + "/" + s.file;
  // Set whatever Load finds: a missing or unreadable profile still counts as opened, so SaveToDisk
  // may write a new one.
  s.loaded = true;
  Load();
}

void SaveSystem::Load() {
  State& s = state();
  std::error_code ec;
  if (!std::filesystem::exists(s.path, ec)) return;  // a first start: the first save creates it
  platform::Log::Info("[SaveGame] --> Loading the save file: " + s.path);
  std::string bytes;
  std::string error = "it cannot be read";
  std::vector<platform::NrbfProfile::Item> items;
  if (platform::ReadFile(s.path, bytes) && platform::NrbfProfile::Read(bytes, items, error)) {
    s.items.clear();
    s.items.reserve(items.size());
    for (auto& [key, value] : items) {
      if (key.empty()) continue;
      bool duplicate = false;
      // The first of several equal keys wins, as it does in the lookups.
      for (const auto& kept : s.items) duplicate = duplicate || kept.first == key;
      if (!duplicate) s.items.emplace_back(std::move(key), Scramble(value));
    }
    return;
  }
  // Moved before anything is saved, because the next SaveToDisk writes to this same path.
  const std::string aside = MoveAside(s.path);
  platform::Log::Error(
      "SaveSystem: the profile '" + s.path + "' is unreadable (" + error + "); " +
      (aside.empty() ? "it could not be moved aside" : "moved to '" + aside + "'") +
      ", starting with an empty store");
  s.items.clear();
}

bool SaveSystem::loaded() { return state().loaded; }
const std::string& SaveSystem::file() { return state().file; }
std::string SaveSystem::path() { return state().path; }

void SaveSystem::SetText(const std::string& name, std::string value) {
  if (name.empty()) return;
  // Replacing in place keeps the record order, which is also the order in the file.
  for (auto& [k, v] : state().items)
    if (k == name) {
      v = std::move(value);
      return;
    }
  state().items.emplace_back(name, std::move(value));
}

void SaveSystem::SetInt(const std::string& name, int value) {
  SetText(name, std::to_string(value));
}
void SaveSystem::SetBool(const std::string& name, bool value) { SetText(name, value ? "1" : "0"); }

int SaveSystem::GetInt(const std::string& name, int defaultValue) {
  if (name.empty()) return defaultValue;
  for (const auto& [k, v] : state().items)
    if (k == name) {
      int out = 0;
      auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
      // The whole text must be a number in int range: "12" gives 12, while "12x", an empty text
      // and an overflow give 0, not `defaultValue`.
      return (ec == std::errc() && ptr == v.data() + v.size()) ? out : 0;
    }
  return defaultValue;
}

bool SaveSystem::GetBool(const std::string& name) {
  if (name.empty()) return false;
  for (const auto& [k, v] : state().items)
    if (k == name) return v == "1";
  return false;
}

bool SaveSystem::HasKey(const std::string& name) {
  for (const auto& [k, v] : state().items)
    if (k == name) return true;
  return false;
}

void SaveSystem::Delete(const std::string& name) {
  auto& items = state().items;
  for (auto it = items.begin(); it != items.end(); ++it)
    if (it->first == name) {
      // Erasing invalidates `it`, so the loop must end here.
      items.erase(it);
      return;
    }
}

bool SaveSystem::SaveToDisk() {
  State& s = state();
  if (!s.loaded) {
    platform::Log::Error("SaveSystem: SaveToDisk before Initialize; nothing written");
    return false;
  }
  std::error_code ec;
  // With no records and no file there is nothing to overwrite; this succeeds without counting as a
  // save.
  if (s.items.empty() && !std::filesystem::exists(s.path, ec)) return true;
  std::vector<platform::NrbfProfile::Item> scrambled;
  scrambled.reserve(s.items.size());
  for (const auto& [k, v] : s.items) scrambled.emplace_back(k, Scramble(v));
  if (!platform::WriteFileAtomic(s.path, platform::NrbfProfile::Write(scrambled))) {
    platform::Log::Error("SaveSystem: failed to save the profile '" + s.path + "'");
    return false;
  }
  SyncFolder(std::filesystem::path(s.path).parent_path().string());
  ++s.saves;
  return true;
}

int SaveSystem::saveCount() { return state().saves; }

// A live reference: a later SetInt, Delete or Clear changes the list and can invalidate iterators
// into it.
const std::vector<std::pair<std::string, std::string>>& SaveSystem::records() {
  return state().items;
}

// The file on disk is untouched, and SaveToDisk refuses to write until Initialize has run again.
void SaveSystem::Clear() { state() = State{}; }

}  // namespace kickabout
