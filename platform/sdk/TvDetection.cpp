/*
 * Checks the environment variable first and the command line second; either one is enough to
 * report a television.
 */
#include "platform/sdk/TvDetection.h"

#include <cstdlib>
#include <string_view>

#include "platform/core/Application.h"
#include "platform/core/Runtime.h"

namespace platform {

bool TvDetection::IsTelevision() {
  if (const char* env = std::getenv("KICKABOUT_TV")) {
    std::string_view v(env);
    if (v == "1" || v == "true") return true;
  }
  // Reached also when the variable holds another value such as "0", so that value does not
  // overrule the flag. The arguments are read only while a runtime exists.
  if (Runtime::HasCurrent())
    for (const std::string& arg : Application::commandLineArgs())
      if (arg == "--tv") return true;
  return false;
}

}  // namespace platform
