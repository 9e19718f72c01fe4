// Shared main for the test executables: quiet logs unless KICKABOUT_TEST_LOG is set.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("KICKABOUT_TEST_LOG")) platform::Log::SetStderrLevel(platform::LogLevel::None);
  return RUN_ALL_TESTS();
}
