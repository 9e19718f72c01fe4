#pragma once
// Leaderboards and achievements. This build has no platform service behind them: showing and
// submitting do nothing, and the player is never signed in. Submitting by number still checks
// that the build configuration names that leaderboard or achievement.
#include <functional>
#include <string>
#include <vector>

#include "framework/core/GameEngineSingleton.h"
#include "services/platform/GameEngineLeaderboardScore.h"

namespace kickabout {

class GameEngineGameCenter : public GameEngineSingleton<GameEngineGameCenter> {
  KB_COMPONENT(GameEngineGameCenter, GameEngineSingleton<GameEngineGameCenter>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  Event<bool> OnSubmitScoreFinished;
  Event<> OnLeaderboardScoresChanged;
  std::vector<GameEngineLeaderboardScore> leaderboardScores;

  void Authenticate(const std::function<void()>& /*authenticateSuccess*/,
                    const std::function<void()>& /*authenticateFailed*/) {}
  void ShowLeaderboard(const std::string& /*id*/) {}
  void ShowLeaderboards() {}
  void ShowAchievements() {}
  void SubmitScore(int /*score*/, const std::string& /*id*/) {}
  void UnlockAchievement(const std::string& /*id*/) {}
  /// Warns when the build configuration has no leaderboard at that index.
  void SubmitScore(int score, int leaderboardIndex);
  /// Warns when the build configuration has no achievement at that index.
  void UnlockAchievement(int achievementIndex);
  void LoadLeaderboardScores(const std::string& leaderboardID, int amountTopScores, int amountFriends,
                             int amountPlayerCentered);
  bool IsAuthenticated() const { return false; }
  const std::vector<GameEngineLeaderboardScore>& GetLeaderboardScores() const { return leaderboardScores; }
  /// Empty: no player is signed in.
  std::string GetLocalPlayerName() const { return {}; }
  std::string GetAvatarURL() const { return {}; }

  void Awake() override;

 private:
  std::string _leaderboardID;
  int _amountTopScores = 0;
  int _amountFriends = 0;
  int _amountPlayerCentered = 0;
};

}  // namespace kickabout
