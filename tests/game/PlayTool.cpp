// Level QA helper: plays a shot list on a level scene and prints the scripted-play lines.
//   game_play_tool <scene> "ANGLE:STRENGTH,..."
#include <iostream>

#include "GameTestSupport.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: game_play_tool <scene> \"ANGLE:STRENGTH,...\"\n";
    return 2;
  }
  platform::Log::SetStderrLevel(platform::LogLevel::Warning);
  int rc = 0;
  std::string errors;
  std::cout << kickabout::test::ScriptedRun(argv[1], argv[2], &rc, &errors);
  std::cerr << errors;
  return rc;
}
