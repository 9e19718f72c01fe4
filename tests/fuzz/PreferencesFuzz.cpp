// Fuzz entry point: one input is a preferences.json file. The game reads it, asks for numbers
// and texts, counts, saves and reads its own file back; nothing may crash and the file written
// must be readable.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzTarget.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Runtime.h"

namespace fs = std::filesystem;
using platform::Preferences;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("kickabout-fuzz-prefs-" + std::to_string(::getpid()));
    if (!std::getenv("KICKABOUT_FUZZ_LOG")) platform::Log::SetStderrLevel(platform::LogLevel::None);
    return d;
  }();
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "preferences.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    platform::Runtime rt(platform::RuntimeOptions{.dataDir = dir.string()});
    Preferences::Reload();
    for (const char* key : {"audio", "launches", "a", "0", ""}) {
      (void)Preferences::GetInt(key, 1);
      (void)Preferences::GetFloat(key, 1.0f);
      (void)Preferences::GetString(key, "x");
      (void)Preferences::IncrementInt(key);
    }
    Preferences::SetString("name",
                           std::string(reinterpret_cast<const char*>(data), size < 64 ? size : 64));
  }  // saves on quit
  platform::Runtime rt(platform::RuntimeOptions{.dataDir = dir.string()});
  platform::LogCapture log;
  Preferences::Reload();
  if (log.Contains("Preferences", platform::LogLevel::Error)) {
    std::fprintf(stderr, "the file the game wrote could not be read back\n");
    std::abort();
  }
  return 0;
}
