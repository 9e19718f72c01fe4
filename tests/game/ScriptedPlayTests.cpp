#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <vector>

#include "GameTestSupport.h"
#include "game/course/ControlMethod.h"
#include "game/course/GameProfile.h"
#include "game/flow/GameManagement.h"
#include "game/flow/ScriptedPlay.h"
#include "support/PinnedLines.h"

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

// Pinned lines: for every level of every course and every wind value its record can draw, a line
// of shots that ends in the goal within par. A content or physics change that breaks a level
// fails here. The rows are written by the level solver (tools/level_solver, see the README):
//   level_solver --all --table tests/courses/PinnedLines.inc --markdown docs/solver-report.md
// which also writes its report with the same lines.

/// Plays `shots` on a level in a fresh game whose level record draws exactly `wind` (a range of
/// one value), through the real controller. Returns the scripted player's output lines.
std::string PlayUnderWind(const std::string& scene, int wind, const std::string& shots, int* rc,
                          std::string* err, int* drawnWind = nullptr) {
  GameWorld world;
  GameProfile::Initialize();
  auto record = GameProfile::Instance()->FindLevelDefinition(scene);
  if (!record) {
    *rc = -1;
    *err = "no level record '" + scene + "'";
    return "";
  }
  record->windSpeedMin = wind;
  record->windSpeedMax = wind;
  std::ostringstream out;
  std::ostringstream errors;
  std::streambuf* old = std::cerr.rdbuf(errors.rdbuf());
  *rc = RunScriptedPlay(world.runtime(), scene, shots, out);
  std::cerr.rdbuf(old);
  *err = errors.str();
  if (drawnWind)
    if (auto* gm = world.runtime().FindObjectOfType<GameManagement>()) *drawnWind = gm->wind;
  return out.str();
}

int JsonInt(const std::string& line, const std::string& key) {
  const size_t at = line.find("\"" + key + "\":");
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + key.size() + 3);
}

class ScriptedPlayPinnedLine : public ::testing::TestWithParam<PinnedLine> {};

TEST_P(ScriptedPlayPinnedLine, EndsInTheGoalWithinPar) {
  const PinnedLine& p = GetParam();
  int rc = -1;
  int drawn = 99;
  std::string err;
  const std::string out = PlayUnderWind(p.scene, p.wind, p.shots, &rc, &err, &drawn);
  ASSERT_EQ(rc, 0) << err;
  EXPECT_EQ(drawn, p.wind) << "the level played under another wind";
  const auto lines = Lines(out);
  ASSERT_GE(lines.size(), 2u) << out;
  EXPECT_NE(lines[lines.size() - 2].find("\"outcome\":\"goal\""), std::string::npos) << out;
  const std::string& result = lines.back();
  ASSERT_EQ(result.rfind("{\"result\":\"goal\",\"scene\":\"" + std::string(p.scene) + "\"", 0), 0u)
      << out;
  EXPECT_LE(JsonInt(result, "shots"), JsonInt(result, "par")) << result;
  EXPECT_EQ(err.find("unused"), std::string::npos) << "every shot of the line is needed: " << err;
}

std::string PinnedName(const ::testing::TestParamInfo<PinnedLine>& info) {
  const int w = info.param.wind;
  return std::string(info.param.scene) + "_wind_" + (w < 0 ? "m" : "") +
         std::to_string(std::abs(w));
}

INSTANTIATE_TEST_SUITE_P(AllCourses, ScriptedPlayPinnedLine, ::testing::ValuesIn(kPinnedLines),
                         PinnedName);

TEST(ScriptedPlayPinnedLines, CoverEveryLevelOfEveryCourseAndEveryWindItCanDraw) {
  GameWorld world;
  GameProfile::Initialize();
  const auto& courses = GameProfile::Instance()->courseDefinitions;
  ASSERT_GE(courses.size(), 3u);
  std::set<std::pair<std::string, int>> pinned;
  for (const PinnedLine& p : kPinnedLines) pinned.insert({p.scene, p.wind});
  std::set<std::pair<std::string, int>> expected;
  for (const auto& course : courses) {
    EXPECT_EQ(course->levelDefinitions.size(), 9u) << course->key;
    for (const auto& level : course->levelDefinitions) {
      const int lo = level->windSpeedMin, hi = level->windSpeedMax;
      if ((lo == 0 && hi == 0) || hi < lo)
        expected.insert({level->id, 0});
      else
        for (int w = lo; w <= hi; ++w) expected.insert({level->id, w});
    }
  }
  for (const auto& e : expected)
    EXPECT_TRUE(pinned.count(e)) << "no pinned line for " << e.first << " under wind " << e.second;
  for (const auto& p : pinned)
    EXPECT_TRUE(expected.count(p)) << "pinned line for " << p.first << " under wind " << p.second
                                   << ", which its record cannot draw";
}

// Par is honest: the solver's best line under a level's hardest wind (its pinned lines are the
// shortest the solver found) beats par by one shot, or by two on a course's hard closing levels,
// so a great player beats par and a good one makes it. And a course grows harder: its first
// level takes one shot, its last at least two.
TEST(ScriptedPlayPinnedLines, ParIsOneOrTwoAboveTheBestLineAndCoursesEndHarderThanTheyStart) {
  GameWorld world;
  GameProfile::Initialize();
  std::map<std::string, int> hardest;  // scene -> shots of its longest pinned line
  for (const PinnedLine& p : kPinnedLines) {
    const std::string shots = p.shots;
    const int n = 1 + static_cast<int>(std::count(shots.begin(), shots.end(), ','));
    int& h = hardest[p.scene];
    h = std::max(h, n);
  }
  for (const auto& course : GameProfile::Instance()->courseDefinitions) {
    ASSERT_EQ(course->levelDefinitions.size(), 9u) << course->key;
    for (const auto& level : course->levelDefinitions) {
      SCOPED_TRACE(level->id);
      ASSERT_TRUE(hardest.count(level->id));
      const int best = hardest[level->id];
      EXPECT_GE(level->par - best, 1) << "the best line does not beat par";
      EXPECT_LE(level->par - best, best >= 2 ? 2 : 1) << "par is too generous";
    }
    EXPECT_EQ(hardest[course->levelDefinitions.front()->id], 1) << course->key;
    EXPECT_GE(hardest[course->levelDefinitions.back()->id], 2) << course->key;
  }
}

TEST(GameScriptedPlay, PrintsOneLinePerShotAndTheResult) {
  int rc = -1;
  std::string err;
  // A roll short of the goal, then the shot that scores from there is not known: two rests.
  const std::string out = ScriptedRun("meadow_1", "45:20,170:40,30:29.5", &rc, &err);
  ASSERT_EQ(rc, 0) << err;
  const auto lines = Lines(out);
  ASSERT_EQ(lines.size(), 4u) << out;
  EXPECT_EQ(lines[0].rfind(
                "{\"shot\":1,\"angle\":45,\"strength\":20,\"outcome\":\"rest\",\"position\":[", 0),
            0u)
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
  // first level's line still scores. (A drag as strong as this one also ends the level's aim
  // hint, which holds the kick button back until the player drags hard enough.)
  for (ControlMethod scheme :
       {ControlMethod::Standard, ControlMethod::Simple, ControlMethod::WYSIWYG}) {
    SCOPED_TRACE(static_cast<int>(scheme));
    int rc = -1;
    std::string err;
    const std::string out = ScriptedRun("meadow_1", "5:54", &rc, &err, static_cast<int>(scheme));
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
