#pragma once
// One row of a leaderboard.
#include <string>

namespace kickabout {

struct GameEngineLeaderboardScore {
  int rank = 0;
  std::string userName = "???";
  std::string userID;
  int score = 0;
};

}  // namespace kickabout
