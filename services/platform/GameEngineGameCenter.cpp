/*
 * Checks leaderboard and achievement numbers against the build configuration and logs a warning
 * for one without an id; a valid number passes silently and nothing is sent.
 */
#include "services/platform/GameEngineGameCenter.h"

#include "framework/core/GameEngine.h"

namespace kickabout {
namespace {

// A null list, which the callers pass when there is no build configuration, counts as not set. The
// range test must come before the element is read: with two ids, index 2 or -1 gives false without
// touching the vector.
bool IsSet(const std::vector<std::string>* ids, int index) {
  return ids && index >= 0 && index < static_cast<int>(ids->size()) && !(*ids)[index].empty();
}

}  // namespace

void GameEngineGameCenter::Awake() { Log::Info("GameEngineGameCenter: started"); }

void GameEngineGameCenter::SubmitScore(int /*score*/, int leaderboardIndex) {
  const GameEngineBuildConfiguration* config = GameEngine::buildConfiguration();
  if (!IsSet(config ? &config->leaderboards : nullptr, leaderboardIndex))
    Log::Warning("GameEngineGameCenter: Can't submit to leaderboard index " + std::to_string(leaderboardIndex) +
                 ", not set");
}

void GameEngineGameCenter::UnlockAchievement(int achievementIndex) {
  const GameEngineBuildConfiguration* config = GameEngine::buildConfiguration();
  if (!IsSet(config ? &config->achievements : nullptr, achievementIndex))
    Log::Warning("GameEngineGameCenter: Can't unlock achievement index " + std::to_string(achievementIndex) +
                 ", not set");
}

void GameEngineGameCenter::LoadLeaderboardScores(const std::string& leaderboardID, int amountTopScores,
                                                 int amountFriends, int amountPlayerCentered) {
  Log::Info("### LoadLeaderboardScores : " + leaderboardID);
  // The old rows go, so GetLeaderboardScores() returns an empty list right after this call.
  leaderboardScores.clear();
  _leaderboardID = leaderboardID;
  _amountTopScores = amountTopScores;
  _amountFriends = amountFriends;
  _amountPlayerCentered = amountPlayerCentered;
}

}  // namespace kickabout
