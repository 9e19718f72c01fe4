#pragma once
// Read access to the remote configuration for the game layer: whether a configuration is
// present, typed values at slash-separated paths ("Game/AllowSelectBalls"), and the event raised
// after each successful download. AppConfigRemoteValues serves them from the remote
// configuration service; StaticRemoteValues holds scripted values for tests.
#include <optional>
#include <string>

#include "platform/core/Event.h"

namespace kickabout {

class RemoteValues {
 public:
  virtual ~RemoteValues() = default;
  /// A configuration has been downloaded in this run.
  virtual bool IsPresent() const = 0;
  virtual std::optional<int> GetInt(const std::string& path) const = 0;
  virtual std::optional<bool> GetBool(const std::string& path) const = 0;
  /// The path names a dictionary (for example "Ads").
  virtual bool HasDictionary(const std::string& path) const = 0;

  /// Raised after every successful download.
  platform::Event<> downloaded;
};

}  // namespace kickabout
