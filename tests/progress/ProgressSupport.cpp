#include "ProgressSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "game/ball/BallSkin.h"
#include "game/course/Course.h"
#include "game/course/GameProfile.h"
#include "game/progress/StorageManager.h"
#include "platform/core/Resources.h"

namespace kickabout::test {

StorageManager& AddStorage(platform::Runtime& runtime) {
  GameProfile::Initialize();
  return *runtime.CreateGameObject("StorageManager").AddComponent<StorageManager>();
}

std::vector<BallSkin*> ShippedBallSkins(platform::Runtime& runtime) {
  std::vector<BallSkin*> out;
  auto text = platform::Resources::LoadText("templates/Ball.json");
  EXPECT_TRUE(text.has_value()) << "the ball template is missing";
  if (!text) return out;
  platform::GameObject& holder = runtime.CreateGameObject("ShippedBallSkins");
  std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
    if (node.is_object()) {
      if (node.value("type", "") == "BallSkin" && node.contains("key")) {
        BallSkin* skin = holder.AddComponent<BallSkin>();
        skin->key = node.value("key", "");
        skin->initialCount = node.value("initialCount", 0);
        out.push_back(skin);
      }
      for (const auto& [k, v] : node.items()) visit(v);
    } else if (node.is_array()) {
      for (const auto& v : node) visit(v);
    }
  };
  visit(nlohmann::json::parse(*text));
  EXPECT_GE(out.size(), 5u) << "the ball template's types";
  return out;
}

void WriteEveryKeyKind(platform::Runtime& runtime, StorageManager& storage,
                       const CourseDefinition& course) {
  for (int level = 1; level <= Course::MAX_HOLES; ++level) {
    storage.SaveShots(course, level, true, level, false);
    storage.SaveShots(course, level, false, 10 + level, false);
  }
  for (int i = 0; i < 3; ++i) storage.IncreaseAchievedGoals(false);
  storage.SetTutorialAimCompleted();
  storage.SetTutorialZoomCompleted();
  storage.SetSwipeTutorialCompleted(false);
  int extra = 1;
  for (BallSkin* skin : ShippedBallSkins(runtime)) StorageManager::CreditBall(*skin, extra++);
}

void ExpectEveryKeyKind(platform::Runtime& runtime, StorageManager& storage,
                        const CourseDefinition& course) {
  for (int level = 1; level <= Course::MAX_HOLES; ++level) {
    EXPECT_EQ(storage.LoadShots(course, level, true), level);
    EXPECT_EQ(storage.LoadShots(course, level, false), 10 + level);
  }
  EXPECT_EQ(storage.GetAchievedGoals(), 3);
  EXPECT_TRUE(storage.GetTutorialAimCompleted());
  EXPECT_TRUE(storage.GetTutorialZoomCompleted());
  EXPECT_TRUE(storage.GetSwipeTutorialCompleted());
  int extra = 1;
  for (BallSkin* skin : ShippedBallSkins(runtime))
    EXPECT_EQ(StorageManager::GetBallCount(*skin), skin->initialCount + extra++) << skin->key;
}

}  // namespace kickabout::test
