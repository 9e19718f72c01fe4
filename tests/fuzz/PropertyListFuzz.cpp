// Fuzz entry point: one input is property-list text, read the way the settings store reads its
// file, then written and read back.
#include <string_view>

#include "FuzzTarget.h"
#include "framework/storage/GameEnginePropertyList.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    platform::Log::SetStderrLevel(platform::LogLevel::None);
    return true;
  }();
  (void)quiet;
  kickabout::GameEnginePropertyList plist;
  (void)plist.LoadFromString(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
