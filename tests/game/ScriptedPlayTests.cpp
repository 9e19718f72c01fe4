#include <gtest/gtest.h>

#include "GameTestSupport.h"

namespace kickabout::test {
namespace {

TEST(ScriptedPlay, Smoke) {
  int rc = -1;
  std::string err;
  std::string out = ScriptedRun("meadow_1", "45:30", &rc, &err);
  EXPECT_EQ(rc, 0) << err;
  EXPECT_FALSE(out.empty());
}

}  // namespace
}  // namespace kickabout::test
