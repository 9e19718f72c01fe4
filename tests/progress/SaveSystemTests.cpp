// The progress store on real files: every key kind survives a restart, unreadable profiles are
// moved aside, deleted records stay deleted, and StorageManager's rules on the stored values.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProgressSupport.h"
#include "ProgressWorld.h"
#include "game/ball/BallSkin.h"
#include "game/course/Course.h"
#include "game/course/GameProfile.h"
#include "game/progress/SaveSystem.h"
#include "game/progress/StorageManager.h"
#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"
#include "platform/formats/NrbfProfile.h"

namespace kickabout::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> AsideFiles(const std::string& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("Profile.bin.unreadable-", 0) == 0)
      out.push_back(e.path());
  return out;
}

TEST(ProgressStore, EveryKeyKindSurvivesARestartAndValuesAreScrambledOnDisk) {
  TempFolder dir;
  std::vector<std::pair<std::string, std::string>> written;
  {
    ProgressWorld world(dir.path());
    StorageManager& storage = AddStorage(world.runtime());
    CourseDefinition& course = *GameProfile::Instance()->courseDefinitions.front();
    WriteEveryKeyKind(world.runtime(), storage, course);
    EXPECT_TRUE(SaveSystem::SaveToDisk());
    written = SaveSystem::records();
  }  // quitting saves again through SaveSystemSetup; the content is the same
  ASSERT_TRUE(fs::exists(dir.path() + "/Profile.bin"));

  std::string bytes;
  ASSERT_TRUE(platform::ReadFile(dir.path() + "/Profile.bin", bytes));
  std::vector<platform::NrbfProfile::Item> raw;
  std::string error;
  ASSERT_TRUE(platform::NrbfProfile::Read(bytes, raw, error)) << error;
  ASSERT_EQ(raw.size(), written.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    EXPECT_EQ(raw[i].first, written[i].first) << "keys are plain text";
    EXPECT_NE(raw[i].second, written[i].second) << raw[i].first << " is stored scrambled";
    EXPECT_EQ(SaveSystem::Scramble(raw[i].second), written[i].second);
  }

  ProgressWorld again(dir.path());
  StorageManager& storage = AddStorage(again.runtime());
  EXPECT_EQ(SaveSystem::records(), written);
  CourseDefinition& course = *GameProfile::Instance()->courseDefinitions.front();
  ExpectEveryKeyKind(again.runtime(), storage, course);
}

TEST(ProgressStore, ScramblingIsItsOwnInverseForAnyText) {
  for (const std::string text :
       {"", "0", "-2147483648", "1", "\xC3\xA4\xE2\x82\xAC", "\xF0\x9F\x98\x80x"}) {
    EXPECT_EQ(SaveSystem::Scramble(SaveSystem::Scramble(text)), text);
    if (!text.empty()) {
      EXPECT_NE(SaveSystem::Scramble(text), text);
    }
  }
  EXPECT_EQ(SaveSystem::Scramble("01"), std::string("\x7B\x7A")) << "each unit XOR 0x4B";
}

TEST(ProgressStore, AnUnreadableProfileIsMovedAsideAndTheGameStartsEmpty) {
  const std::string valid =
      platform::NrbfProfile::Write({{"achievedGoals", SaveSystem::Scramble("3")}});
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"empty file", ""},
      {"text", "achievedGoals=3\n"},
      {"cut short", valid.substr(0, valid.size() / 2)},
      {"another object graph",
       [] {
         std::string s = platform::NrbfProfile::Write({});
         return s.replace(s.find("DataState"), 9, "DataStatX");
       }()},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    const std::string path = dir.path() + "/Profile.bin";
    ASSERT_TRUE(platform::WriteFileAtomic(path, c.bytes));
    {
      ProgressWorld world(dir.path());
      AddStorage(world.runtime());
      EXPECT_TRUE(SaveSystem::records().empty()) << c.name;
      EXPECT_FALSE(fs::exists(path)) << c.name;
      const auto aside = AsideFiles(dir.path());
      ASSERT_EQ(aside.size(), 1u) << c.name;
      std::string kept;
      ASSERT_TRUE(platform::ReadFile(aside[0].string(), kept));
      EXPECT_EQ(kept, c.bytes) << c.name << ": the old file is kept as it was";
      SaveSystem::SetInt("achievedGoals", 1);
      EXPECT_TRUE(SaveSystem::SaveToDisk());
    }
    ProgressWorld again(dir.path());
    AddStorage(again.runtime());
    EXPECT_EQ(SaveSystem::GetInt("achievedGoals", 0), 1)
        << c.name << ": a fresh profile was written";
    EXPECT_EQ(AsideFiles(dir.path()).size(), 1u) << c.name;
  }
}

TEST(ProgressStore, DeletedRecordsStayDeletedWhenTheStoreBecomesEmpty) {
  TempFolder dir;
  {
    ProgressWorld world(dir.path());
    StorageManager& storage = AddStorage(world.runtime());
    EXPECT_TRUE(SaveSystem::SaveToDisk());
    EXPECT_FALSE(fs::exists(dir.path() + "/Profile.bin")) << "an empty store creates no file";
    const CourseDefinition& course = *GameProfile::Instance()->courseDefinitions.front();
    storage.SaveShots(course, 1, true, 2, true);
    ASSERT_TRUE(fs::exists(dir.path() + "/Profile.bin"));
    storage.DeleteRunning(course);  // removes the only record, then saves
  }
  ProgressWorld again(dir.path());
  AddStorage(again.runtime());
  EXPECT_TRUE(SaveSystem::records().empty()) << "the deleted run came back";
}

TEST(ProgressStore, StorageManagerRulesOnStoredValues) {
  TempFolder dir;
  ProgressWorld world(dir.path());
  StorageManager& storage = AddStorage(world.runtime());
  const CourseDefinition& course = *GameProfile::Instance()->courseDefinitions.front();
  EXPECT_EQ(StorageManager::GetShotKey(course, 3, true), course.key + "_3r");
  EXPECT_EQ(StorageManager::GetShotKey(course, 3, false), course.key + "_3f");
  EXPECT_EQ(StorageManager::GetCourseSceneName(course, 0), course.key + "_1");
  EXPECT_EQ(StorageManager::GetCourseSceneName(course, 1), course.key + "_1");

  struct Resume {
    std::vector<int> running;  // levels with running shots
    int expected;
  };
  for (const Resume& r : std::vector<Resume>{{{}, -1},
                                             {{1}, 2},
                                             {{1, 2, 3}, 4},
                                             {{1, 2, 3, 4, 5, 6, 7, 8}, 9},
                                             {{1, 2, 3, 4, 5, 6, 7, 8, 9}, -1}}) {
    for (int level = 1; level <= Course::MAX_HOLES; ++level)
      SaveSystem::Delete(StorageManager::GetShotKey(course, level, true));
    for (int level : r.running)
      SaveSystem::SetInt(StorageManager::GetShotKey(course, level, true), 2);
    EXPECT_EQ(storage.GetRunningLevel(course), r.expected) << r.running.size() << " levels played";
  }

  // A best run worth 5 stars beside a running one worth 7: the best counts once it exists.
  for (int level = 1; level <= Course::MAX_HOLES; ++level) {
    SaveSystem::Delete(StorageManager::GetShotKey(course, level, true));
    SaveSystem::Delete(StorageManager::GetShotKey(course, level, false));
  }
  const int par1 = course.GetLevelPar(1), par2 = course.GetLevelPar(2);
  SaveSystem::SetInt(StorageManager::GetShotKey(course, 1, false), par1 + 1);  // 2 stars
  SaveSystem::SetInt(StorageManager::GetShotKey(course, 2, false), par2);      // 3 stars
  SaveSystem::SetInt(StorageManager::GetShotKey(course, 1, true), par1 - 1);   // 4 stars
  SaveSystem::SetInt(StorageManager::GetShotKey(course, 2, true), par2);       // 3 stars
  EXPECT_EQ(storage.LoadOverallStars(course, true), 7);
  EXPECT_EQ(storage.LoadOverallStarsEx(course), 5);
  EXPECT_EQ(storage.LoadStars(course, 5, false, -7), -7) << "no result: the caller's default";

  // Text that is no number reads as 0, a bool is true only for "1".
  SaveSystem::SetBool("flag", true);
  EXPECT_TRUE(SaveSystem::GetBool("flag"));
  EXPECT_EQ(SaveSystem::GetInt("flag", 9), 1);
  SaveSystem::Delete("flag");
  EXPECT_EQ(SaveSystem::GetInt("flag", 9), 9);

  BallSkin& skin = *world.runtime().CreateGameObject("skin").AddComponent<BallSkin>();
  skin.key = "ballsTest";
  skin.initialCount = 1;
  StorageManager::RedeemBall(skin);
  StorageManager::RedeemBall(skin);
  EXPECT_EQ(StorageManager::GetBallCount(skin), 0) << "never below 0";

  storage.SetSwipeTutorialCompleted(true);
  const int saves = SaveSystem::saveCount();
  storage.SetSwipeTutorialCompleted(true);
  EXPECT_EQ(SaveSystem::saveCount(), saves) << "an already set flag does not save";

  EXPECT_TRUE(StorageManager::GetAudioEnabled()) << "sound is on by default";
  StorageManager::SwitchAudioEnabled();
  EXPECT_FALSE(StorageManager::GetAudioEnabled());
  std::string prefs;
  ASSERT_TRUE(platform::ReadFile(dir.path() + "/preferences.json", prefs));
  EXPECT_EQ(nlohmann::json::parse(prefs).value("audio", -1), 0) << "the switch is flushed at once";
}

}  // namespace
}  // namespace kickabout::test
