#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "GameTestSupport.h"
#include "game/course/ControlMethod.h"
#include "game/course/GameProfile.h"
#include "game/flow/ScriptedPlay.h"

namespace kickabout::test {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// The line of shots that solves each level of the first course. A content change that breaks a
// level (or changes how a shot plays) makes this fail: find a new line with
// game/tools/find_shots.py and update it here.
struct Solution {
  const char* scene;
  const char* shots;
};
constexpr Solution kSolutions[] = {
    {"meadow_1", "35:29.5"},
    {"meadow_2", "15:56.5"},
    {"meadow_3", "20:47.5"},
    {"meadow_4", "25:38.5"},
    {"meadow_5", "10:25,15:19"},  // rolls into the hole pair past the barrier
    {"meadow_6", "15:61"},  // a low drive through the tunnel
    {"meadow_7", "15:40"},
    {"meadow_8", "35:41.5"},
    {"meadow_9", "65:49,115:13"},  // past the goal, then back into its mouth
};

void PrintTo(const Solution& s, std::ostream* os) { *os << s.scene << " \"" << s.shots << "\""; }

class GameFirstCourseLevel : public ::testing::TestWithParam<Solution> {};

TEST_P(GameFirstCourseLevel, EndsWithAGoalUnderScriptedPlay) {
  const Solution& s = GetParam();
  int rc = -1;
  std::string err;
  const std::string out = ScriptedRun(s.scene, s.shots, &rc, &err);
  ASSERT_EQ(rc, 0) << err;
  const auto lines = Lines(out);
  ASSERT_GE(lines.size(), 2u) << out;
  EXPECT_NE(lines[lines.size() - 2].find("\"outcome\":\"goal\""), std::string::npos) << out;
  EXPECT_EQ(lines.back().rfind("{\"result\":\"goal\",\"scene\":\"" + std::string(s.scene) + "\"", 0), 0u)
      << out;
  EXPECT_EQ(err.find("unused"), std::string::npos) << "every shot of the line is needed: " << err;
}

INSTANTIATE_TEST_SUITE_P(Meadow, GameFirstCourseLevel, ::testing::ValuesIn(kSolutions),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(GameScriptedPlay, PrintsOneLinePerShotAndTheResult) {
  int rc = -1;
  std::string err;
  // A roll short of the goal, then the shot that scores from there is not known: two rests.
  const std::string out = ScriptedRun("meadow_1", "45:20,170:40,30:29.5", &rc, &err);
  ASSERT_EQ(rc, 0) << err;
  const auto lines = Lines(out);
  ASSERT_EQ(lines.size(), 4u) << out;
  EXPECT_EQ(lines[0].rfind("{\"shot\":1,\"angle\":45,\"strength\":20,\"outcome\":\"rest\",\"position\":[", 0), 0u)
      << lines[0];
  EXPECT_NE(lines[1].find("\"shot\":2"), std::string::npos);
  EXPECT_NE(lines[1].find("\"outcome\":\"out\""), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("\"shot\":3"), std::string::npos);
  EXPECT_NE(lines[3].find("\"shots\":3,\"par\":2"), std::string::npos) << lines[3];
}

TEST(GameScriptedPlay, TwoRunsPrintIdenticalOutput) {
  const char* shots = "40:25,120:30,170:45,60:35,30:29.5";
  int rc1 = -1, rc2 = -1;
  const std::string a = ScriptedRun("meadow_4", shots, &rc1);
  const std::string b = ScriptedRun("meadow_4", shots, &rc2);
  EXPECT_EQ(rc1, 0);
  EXPECT_EQ(rc2, 0);
  EXPECT_GE(Lines(a).size(), 3u);
  EXPECT_EQ(a, b);
}

TEST(GameScriptedPlay, RefusesBadArgumentsWithAMessage) {
  struct Case {
    const char* scene;
    const char* shots;
    int rc;
    const char* message;
  };
  const Case cases[] = {
      {"meadow_1", "", 2, "empty"},
      {"meadow_1", "45", 2, "not ANGLE:STRENGTH"},
      {"meadow_1", "45:30,,60:20", 2, "shot 2"},
      {"meadow_1", "45:thirty", 2, "not ANGLE:STRENGTH"},
      {"meadow_1", "4:30", 2, "outside 5..175"},
      {"meadow_1", "176:30", 2, "outside 5..175"},
      {"meadow_1", "45:200", 2, "strength 200 is outside"},
      {"meadow_1", "45:1", 2, "strength 1 is outside"},
      {"no_such_level", "45:30", 3, "no scene named 'no_such_level'"},
      {"Menu", "45:30", 3, "not a playable level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " / " + c.shots);
    int rc = -1;
    std::string err;
    const std::string out = ScriptedRun(c.scene, c.shots, &rc, &err);
    EXPECT_EQ(rc, c.rc);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(out, "") << "nothing on the output for a refused run";
  }
}

TEST(GameScriptedPlay, PlaysWithEveryControlScheme) {
  // The gauge's dead zone (Standard) and its strength scale (Simple) are waited for, so the
  // first level's line still scores.
  for (ControlMethod scheme : {ControlMethod::Standard, ControlMethod::Simple, ControlMethod::WYSIWYG}) {
    SCOPED_TRACE(static_cast<int>(scheme));
    int rc = -1;
    std::string err;
    const std::string out = ScriptedRun("meadow_1", "35:29.5", &rc, &err, static_cast<int>(scheme));
    EXPECT_EQ(rc, 0) << err;
    EXPECT_NE(out.find("\"outcome\":\"goal\""), std::string::npos) << out;
  }
  int rc = -1;
  std::string err;
  ScriptedRun("meadow_1", "30:8", &rc, &err, static_cast<int>(ControlMethod::Simple));
  EXPECT_EQ(rc, 2) << "the Simple gauge gives 10 to 69";
  EXPECT_NE(err.find("outside 10..69"), std::string::npos) << err;
}

TEST(GameScriptedPlay, SelectsControlSchemesByName) {
  GameWorld world;
  std::string error;
  ASSERT_TRUE(SelectControlMethod("Simple", error)) << error;
  EXPECT_EQ(GameProfile::Instance()->controlMethod, ControlMethod::Simple);
  EXPECT_FALSE(SelectControlMethod("Sideways", error));
  EXPECT_NE(error.find("unknown control scheme 'Sideways'"), std::string::npos);
  EXPECT_EQ(GameProfile::Instance()->controlMethod, ControlMethod::Simple);
}

TEST(GameScriptedPlay, ParsesShotLists) {
  std::vector<ScriptedShot> shots;
  std::string error;
  ASSERT_TRUE(ParseScriptedShots(" 45:30 , 135.5:12.25", shots, error)) << error;
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_FLOAT_EQ(shots[1].angle, 135.5f);
  EXPECT_FLOAT_EQ(shots[1].strength, 12.25f);
  EXPECT_TRUE(ParseScriptedShots("5:10,175:10", shots, error)) << "the bounds are allowed";
  EXPECT_FALSE(ParseScriptedShots("45:30,", shots, error)) << "a trailing comma is an empty shot";
  EXPECT_FALSE(ParseScriptedShots("nan:30", shots, error));
}

}  // namespace
}  // namespace kickabout::test
