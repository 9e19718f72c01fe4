/*
 * Converts a per-platform text to and from a JSON object, with one table of slot names driving
 * both directions. Reading is strict: an unknown key or a value that is not a string is reported
 * under its own path and fails the whole value. Writing leaves empty slots out.
 */
#include "services/moregames/PlatformSpecificStringField.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {
struct Slot {
  const char* name;
  std::string kickabout::PlatformSpecificString::*member;
};
const Slot kSlots[] = {{"iOS", &kickabout::PlatformSpecificString::iOS},
                       {"android", &kickabout::PlatformSpecificString::android},
                       {"webGL", &kickabout::PlatformSpecificString::webGL},
                       {"macOS", &kickabout::PlatformSpecificString::macOS},
                       {"windows", &kickabout::PlatformSpecificString::windows},
                       {"xboxOne", &kickabout::PlatformSpecificString::xboxOne},
                       {"fallback", &kickabout::PlatformSpecificString::fallback}};
}  // namespace

bool FieldCodec<kickabout::PlatformSpecificString>::Read(kickabout::PlatformSpecificString& out,
                                                         const Json& j, LoadContext& ctx,
                                                         const std::string& path) {
  if (!j.is_object()) {
    ctx.Error(path, "expected an object of platform texts, got " + detail::JsonTypeName(j));
    return false;
  }
  // Filled aside and copied to `out` only at the end, so an error at a later key leaves the
  // caller's value as it was.
  kickabout::PlatformSpecificString value;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const Slot* slot = nullptr;
    // Names match exactly, case included: "ios" is refused.
    for (const Slot& s : kSlots)
      if (it.key() == s.name) slot = &s;
    if (!slot) {
      // The names in this message are written by hand, so a slot added to kSlots must be added
      // here too.
      ctx.Error(path + "." + it.key(),
                "unknown platform (iOS, android, webGL, macOS, windows, xboxOne, fallback)");
      return false;
    }
    if (!it.value().is_string()) {
      ctx.Error(path + "." + it.key(), "expected string, got " + detail::JsonTypeName(it.value()));
      return false;
    }
    value.*(slot->member) = it.value().get<std::string>();
  }
  out = value;
  return true;
}

void FieldCodec<kickabout::PlatformSpecificString>::Write(
    const kickabout::PlatformSpecificString& v, Json& out, SaveContext&) {
  // Set first so that a value without texts is written as {} and not as null, which Read would
  // refuse.
  out = Json::object();
  for (const Slot& s : kSlots)
    if (!(v.*(s.member)).empty()) out[s.name] = v.*(s.member);
}

}  // namespace platform
