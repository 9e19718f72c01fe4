/*
 * Serves scripted values from in-memory maps, but answers as if empty until present_ is set, as
 * MarkDownloaded does.
 */
#include "game/course/StaticRemoteValues.h"

namespace kickabout {

std::optional<int> StaticRemoteValues::GetInt(const std::string& path) const {
  if (!present_) return std::nullopt;
  auto it = ints_.find(path);
  if (it == ints_.end()) return std::nullopt;
  return it->second;
}

std::optional<bool> StaticRemoteValues::GetBool(const std::string& path) const {
  if (!present_) return std::nullopt;
  auto it = bools_.find(path);
  if (it == bools_.end()) return std::nullopt;
  return it->second;
}

bool StaticRemoteValues::HasDictionary(const std::string& path) const {
  if (!present_) return false;
  // The slash limits matches to whole path segments: "Ads" matches "Ads/Banner" but not
  // "AdsExtra/Banner".
  const std::string prefix = path + "/";
  auto starts = [&](const std::string& k) { return k.rfind(prefix, 0) == 0; };
  for (const auto& [k, v] : ints_)
    if (starts(k)) return true;
  for (const auto& [k, v] : bools_)
    if (starts(k)) return true;
  return false;
}

void StaticRemoteValues::MarkDownloaded() {
  // Set before the event, because listeners such as GameProfile read values during the call and
  // would otherwise find none.
  present_ = true;
  downloaded.Invoke();
}

}  // namespace kickabout
