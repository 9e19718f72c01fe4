#pragma once
// RemoteValues served by the real remote configuration (GameEngineAppConfig): present once a
// configuration is in use, values read from its document, and `downloaded` raised on every
// appConfigDownloadedEvent. The game profile uses it unless a test sets another source.
#include "game/course/RemoteValues.h"

namespace kickabout {

class AppConfigRemoteValues final : public RemoteValues {
 public:
  AppConfigRemoteValues();
  ~AppConfigRemoteValues() override;
  AppConfigRemoteValues(const AppConfigRemoteValues&) = delete;
  AppConfigRemoteValues& operator=(const AppConfigRemoteValues&) = delete;

  bool IsPresent() const override;
  /// Integers as they are; reals rounded (halves to even), booleans 1/0, texts holding a whole
  /// number parsed. Nothing for another kind, a text that is no number or a value outside int
  /// (logged once per read).
  std::optional<int> GetInt(const std::string& path) const override;
  /// Booleans as they are; numbers non-zero; texts true only for "yes" (any letter case).
  std::optional<bool> GetBool(const std::string& path) const override;
  bool HasDictionary(const std::string& path) const override;

 private:
  platform::EventToken token_ = 0;
};

}  // namespace kickabout
