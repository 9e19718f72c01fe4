#pragma once
// The desktop build's analytics SDK: every event becomes one JSON object on one line of
// "events.jsonl" in the settings' folder (rotated by size, see AnalyticsEventFile). Nothing is
// sent anywhere; the file is for the developer (and the player) to read. A line holds
//   {"seq":3,"time":"2026-12-24T20:41:02.123Z","session":"5f0c...","build":"0.1.0",
//    "type":"design","event":"App:Start:Version:0.1.0"}
// plus "value" for valued design events, "status" for progression events and "custom01" to
// "custom03" while those dimensions are set. "session" is random per initialisation and
// "seq" counts the session's events from 1, so the order survives rotation. Main thread only.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/AnalyticsEventFile.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace platform {

class AnalyticsFileSdk final : public AnalyticsSdk {
 public:
  static constexpr const char* kFileName = "events.jsonl";

  void Initialize(const AnalyticsSettings& settings) override;
  bool IsInitialized() const override { return file_ != nullptr; }
  void NewDesignEvent(const std::string& path) override;
  void NewDesignEvent(const std::string& path, float value) override;
  void NewProgressionEvent(AnalyticsProgressionStatus status, const std::string& path) override;
  void SetCustomDimension(int index, const std::string& value) override;

  /// The current event file; empty before Initialize.
  std::string filePath() const { return file_ ? file_->path() : std::string(); }
  const std::string& session() const { return session_; }

 private:
  void Record(const char* type, const std::string& event, std::optional<float> value, const char* status);

  std::unique_ptr<AnalyticsEventFile> file_;
  std::string session_;
  std::string build_;
  long long seq_ = 0;
  std::array<std::string, 3> dimensions_;
};

}  // namespace platform
