#pragma once
// RemoteValues held in memory: absent until MarkDownloaded(). Tests use it to script remote
// values without a server; the game itself reads AppConfigRemoteValues.
#include <map>
#include <string>

#include "game/course/RemoteValues.h"

namespace kickabout {

class StaticRemoteValues final : public RemoteValues {
 public:
  bool IsPresent() const override { return present_; }
  std::optional<int> GetInt(const std::string& path) const override;
  std::optional<bool> GetBool(const std::string& path) const override;
  bool HasDictionary(const std::string& path) const override;

  void SetInt(const std::string& path, int value) { ints_[path] = value; }
  void SetBool(const std::string& path, bool value) { bools_[path] = value; }
  /// Marks the configuration present and raises `downloaded`.
  void MarkDownloaded();

 private:
  bool present_ = false;
  std::map<std::string, int> ints_;
  std::map<std::string, bool> bools_;
};

}  // namespace kickabout
