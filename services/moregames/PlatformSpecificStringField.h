#pragma once
// Lets content write a per-platform text (framework/core's PlatformSpecificString) as an
// object of platform slots:
//     "storeLink": {"android": "https://...", "iOS": "https://...", "fallback": "https://..."}
// Slots left out stay empty. Reading the value gives the build platform's slot, or the
// fallback when that slot is empty.
#include "framework/core/GameEngineDevice.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

template <>
struct FieldCodec<kickabout::PlatformSpecificString> {
  static const char* Name() { return "PlatformSpecificString"; }
  static bool Read(kickabout::PlatformSpecificString& out, const Json& j, LoadContext& ctx,
                   const std::string& path);
  static void Write(const kickabout::PlatformSpecificString& v, Json& out, SaveContext& ctx);
};

}  // namespace platform
