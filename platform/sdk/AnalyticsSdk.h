#pragma once
// The analytics SDK as the framework's analytics service sees it: initialisation, design events
// with an optional value, progression events and three custom dimensions. The implementation
// shipped with the desktop build (AnalyticsFileSdk) records every event as one JSON line in a
// file of the data folder and sends nothing anywhere. Main thread only.
#include <cstddef>
#include <memory>
#include <string>

namespace platform {

enum class AnalyticsProgressionStatus { Start, Complete, Fail };

struct AnalyticsSettings {
  /// Folder of the event files; created on first write.
  std::string folder;
  /// Recorded with every event ("0.1.0").
  std::string buildVersion;
  /// Size at which the event file is rotated, in bytes.
  std::size_t maxFileBytes = 1024 * 1024;
  /// Rotated files kept beside the current one ("events.jsonl.1" newest ... ".N" oldest).
  int keepFiles = 3;
};

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;

  /// Prepares the SDK; events sent before are dropped.
  virtual void Initialize(const AnalyticsSettings& settings) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void NewDesignEvent(const std::string& path) = 0;
  virtual void NewDesignEvent(const std::string& path, float value) = 0;
  virtual void NewProgressionEvent(AnalyticsProgressionStatus status, const std::string& path) = 0;
  /// Index 1, 2 or 3 (others are ignored); the value travels with every later event.
  virtual void SetCustomDimension(int index, const std::string& value) = 0;

  /// The desktop build's SDK (events to a local file).
  static std::unique_ptr<AnalyticsSdk> Create();
};

/// "start", "complete" or "fail".
const char* AnalyticsProgressionStatusName(AnalyticsProgressionStatus status);

}  // namespace platform
