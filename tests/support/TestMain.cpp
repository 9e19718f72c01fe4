// Shared main for the test executables: quiet logs unless KICKABOUT_TEST_LOG is set, and a
// display-free environment unless the caller chose otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
  // Set here rather than through ctest so a test binary run by hand behaves the same.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("KICKABOUT_CONTENT", KICKABOUT_TEST_CONTENT_DIR, 0);
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("KICKABOUT_TEST_LOG")) platform::Log::SetStderrLevel(platform::LogLevel::None);
  return RUN_ALL_TESTS();
}
