/*
 * Turns analytics calls into JSON lines. The public event methods differ only in the type, value
 * and status they pass to Record, which adds the session data and the dimensions and appends the
 * line to the file. The file object doubles as the initialised flag: until Initialize has created
 * it, Record returns without counting the event. Dimensions are held separately, so they can be
 * set before initialisation and survive a repeated one.
 */
#include "platform/sdk/AnalyticsFileSdk.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/core/Log.h"

namespace platform {
namespace {

std::string UtcNowIso() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // Taken from the same clock reading as the seconds, so both parts belong to one moment: 1500 ms
  // since the epoch leave 500, printed as ".500Z".
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char buf[32];
  const std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  char millis[8];
  std::snprintf(millis, sizeof millis, ".%03dZ", static_cast<int>(ms % 1000));
  return std::string(buf, n) + millis;
}

std::string NewSessionId() {
  std::random_device device;
  char buf[33];
  // Each round writes eight hex digits and a terminator. The next round starts on that terminator
  // and overwrites it; the last one lands in buf[32], the final byte of the buffer.
  for (int i = 0; i < 4; ++i) std::snprintf(buf + i * 8, 9, "%08x", static_cast<unsigned>(device()));
  return std::string(buf, 32);
}

}  // namespace

const char* AnalyticsProgressionStatusName(AnalyticsProgressionStatus status) {
  switch (status) {
    case AnalyticsProgressionStatus::Start: return "start";
    case AnalyticsProgressionStatus::Fail: return "fail";
    // Complete ends up here, as does a value outside the enum, so the result is never null.
    default: return "complete";
  }
}

std::unique_ptr<AnalyticsSdk> AnalyticsSdk::Create() { return std::make_unique<AnalyticsFileSdk>(); }

void AnalyticsFileSdk::Initialize(const AnalyticsSettings& settings) {
  if (settings.folder.empty()) {
    Log::Warning("AnalyticsFileSdk: no folder given; events are not recorded");
    return;
  }
  file_ = std::make_unique<AnalyticsEventFile>(settings.folder, kFileName, settings.maxFileBytes,
                                               settings.keepFiles);
  session_ = NewSessionId();
  build_ = settings.buildVersion;
  seq_ = 0;
  Log::Info("AnalyticsFileSdk: recording events to " + file_->path() + "; nothing is sent anywhere");
}

void AnalyticsFileSdk::NewDesignEvent(const std::string& path) { Record("design", path, std::nullopt, nullptr); }

void AnalyticsFileSdk::NewDesignEvent(const std::string& path, float value) {
  Record("design", path, value, nullptr);
}

void AnalyticsFileSdk::NewProgressionEvent(AnalyticsProgressionStatus status, const std::string& path) {
  Record("progression", path, std::nullopt, AnalyticsProgressionStatusName(status));
}

void AnalyticsFileSdk::SetCustomDimension(int index, const std::string& value) {
  if (index < 1 || index > 3) return;
  // Callers count from 1 and the array from 0: index 3 is stored in dimensions_[2] and written as
  // "custom03". An empty value takes the key out of later lines.
  dimensions_[static_cast<std::size_t>(index - 1)] = value;
}

void AnalyticsFileSdk::Record(const char* type, const std::string& event, std::optional<float> value,
                              const char* status) {
  if (!file_) return;
  // The ordered type keeps the keys as listed, where the plain json type would sort them. The
  // number goes up before the line is written, so a dropped line leaves a gap in "seq".
  nlohmann::ordered_json line = {{"seq", ++seq_},   {"time", UtcNowIso()}, {"session", session_},
                         {"build", build_}, {"type", type},        {"event", event}};
  // JSON has no NaN or infinity; such a value is left out rather than written as null.
  if (value && std::isfinite(*value)) line["value"] = *value;
  if (status) line["status"] = status;
  static constexpr const char* kDimensionKeys[] = {"custom01", "custom02", "custom03"};
  for (std::size_t i = 0; i < dimensions_.size(); ++i)
    if (!dimensions_[i].empty()) line[kDimensionKeys[i]] = dimensions_[i];
  // Event paths come from remote texts too (feed names, error texts): invalid UTF-8 is
  // replaced, never a reason to throw.
  (void)file_->Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace platform
