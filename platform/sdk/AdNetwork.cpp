/*
 * Chooses and builds the ad network: ConfiguredMode() runs each setting it finds through
 * ParseMode() until one is valid, and Create() turns a mode into an object the caller owns.
 */
#include "platform/sdk/AdNetwork.h"

#include <cctype>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/sdk/AdNetworkSimulated.h"

namespace platform {

bool AdNetwork::ParseMode(const std::string& text, AdNetworkMode& out) {
  std::string lower;
  // The cast matters: tolower is undefined for negative values other than EOF, which a plain char
  // can hold.
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "off") {
    out = AdNetworkMode::Off;
    return true;
  }
  if (lower == "simulated") {
    out = AdNetworkMode::Simulated;
    return true;
  }
  // out is left untouched here, so the result must be checked first.
  return false;
}

AdNetworkMode AdNetwork::ConfiguredMode() {
  AdNetworkMode mode = AdNetworkMode::Simulated;
  // An empty variable counts as unset and falls through to the preference without a warning.
  if (const char* env = std::getenv(kAdsModeEnvironment); env && *env) {
    if (ParseMode(env, mode)) return mode;
    Log::Warning(std::string("AdNetwork: ") + kAdsModeEnvironment + " is '" + env +
                 "', not off or simulated; ignored");
  }
  if (Preferences::HasKey(kAdsModePreference)) {
    const std::string pref = Preferences::GetString(kAdsModePreference);
    if (ParseMode(pref, mode)) return mode;
    Log::Warning("AdNetwork: the preference '" + std::string(kAdsModePreference) + "' is '" + pref +
                 "', not off or simulated; ignored");
  }
  return AdNetworkMode::Simulated;
}

std::unique_ptr<AdNetwork> AdNetwork::Create(AdNetworkMode mode) {
  if (mode == AdNetworkMode::Off) return std::make_unique<AdNetworkOff>();
  // Every mode except Off ends up here.
  return std::make_unique<AdNetworkSimulated>();
}

}  // namespace platform
