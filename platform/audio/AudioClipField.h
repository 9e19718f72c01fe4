#pragma once
// Lets components keep clips in content fields: include this in the .cpp that defines Describe
// and use AudioClipPtr or std::vector<AudioClipPtr> fields. In JSON a clip is its resource name ("kick",
// "assets/sounds/kick.json", "assets/sounds/theme.wav") or null for none.
#include "platform/audio/AudioClip.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

template <>
struct FieldCodec<AudioClipPtr> {
  static const char* Name() { return "AudioClip"; }
  static bool Read(AudioClipPtr& out, const Json& j, LoadContext& ctx, const std::string& path) {
    out.reset();
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
    if (!j.is_string()) {
      ctx.Error(path, "expected a sound name, got " + detail::JsonTypeName(j));
      return false;
    }
    out = AudioClip::Load(j.get<std::string>());
    if (!out) {
      ctx.Error(path, "no sound \"" + j.get<std::string>() + "\"");
      return false;
    }
    return true;
  }
  static void Write(const AudioClipPtr& v, Json& out, SaveContext&) {
    if (v)
      out = v->name();
    else
      out = nullptr;
  }
};

}  // namespace platform
