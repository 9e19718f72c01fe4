/*
 * Compares an environment variable, read afresh on each call, with two exact, case-sensitive
 * spellings.
 */
#include "platform/sdk/DevelopmentRun.h"

#include <cstdlib>
#include <string_view>

namespace platform {

bool DevelopmentRun::IsActive() {
  const char* env = std::getenv(kEnvironment);
  if (!env) return false;
  const std::string_view v(env);
  return v == "1" || v == "true";
}

}  // namespace platform
