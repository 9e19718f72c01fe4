// Scoreboard QA: not a test. Plays the first course in one process with the pinned shot lines
// of the scripted-play tests and draws, offscreen, the scoreboard after level 4 (also halfway
// through its star reveal) and the final result after level 9, for the docs.
//
//   scoreboard_gallery_tool OUT_DIR [WIDTH HEIGHT]...
//
// Pictures: OUT_DIR/scoreboard_level4_<W>x<H>.png, scoreboard_reveal_<W>x<H>.png and
// final_result_<W>x<H>.png, for every size given (default: 1280 720, 1024 768 and 2520 1080,
// that is 16:9, 4:3 and 21:9). Exit code 0 on success, 2 for bad arguments, 1 when a level did
// not end in a goal or a picture failed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "HudTestSupport.h"
#include "game/course/GameProfile.h"
#include "game/flow/GameManagement.h"
#include "game/flow/ScriptedPlay.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderSystem.h"
#include "presentation/hud/Hud.h"
#include "presentation/scoreboard/Scoreboard.h"
#include "presentation/scoreboard/StarPanel.h"
#include "support/PinnedLines.h"

namespace {

using kickabout::GameManagement;
using kickabout::GameState;
using kickabout::test::CalmLine;

// The level solver's pinned lines (tests/courses), played calm with each level's line for wind
// 0: one goal per level.


// The seed a runtime with a fixed frame time starts from.
constexpr uint32_t kFreshRuntimeSeed = 12345;

bool Snap(const std::string& path) {
  platform::RenderSystem* render = platform::RenderSystem::Get();
  if (render && render->SaveScreenshot(path)) {
    std::printf("wrote %s\n", path.c_str());
    return true;
  }
  std::fprintf(stderr, "scoreboard_gallery_tool: could not write %s\n", path.c_str());
  return false;
}

GameManagement* Controller(kickabout::test::HudWorld& world) {
  return world.runtime().FindObjectOfType<GameManagement>();
}

/// Plays level `level` of the first course; false unless it ended in a goal with the result shown.
bool PlayLevel(kickabout::test::HudWorld& world, int level) {
  // The lines are pinned for a fresh runtime's random sequence (the level's wind): start each
  // level from that sequence.
  platform::Random::InitState(kFreshRuntimeSeed);
  std::ostringstream out;
  const std::string scene = "meadow_" + std::to_string(level);
  if (auto* profile = kickabout::GameProfile::Instance())
    if (auto record = profile->FindLevelDefinition(scene))
      record->windSpeedMin = record->windSpeedMax = 0;
  const int rc = kickabout::RunScriptedPlay(world.runtime(), scene, CalmLine(scene), out);
  GameManagement* gm = Controller(world);
  if (rc != 0 || !gm || !gm->achievedGoal) {
    std::fprintf(stderr, "scoreboard_gallery_tool: %s did not end in a goal (%d): %s\n",
                 scene.c_str(), rc, out.str().c_str());
    return false;
  }
  return true;
}

int Gallery(const std::string& outDir, int width, int height) {
  kickabout::test::HudWorld world;
  platform::RegisterAnimTypes();
  platform::RegisterAudioTypes();
  platform::Screen::SetSize(width, height);
  platform::RenderOptions options;
  options.mode = platform::RenderOptions::Mode::Offscreen;
  options.width = width;
  options.height = height;
  if (!platform::StartRendering(world.runtime(), options))
    std::fprintf(stderr, "scoreboard_gallery_tool: no GL surface; pictures will fail\n");
  // As after choosing the first course in the menu: the run belongs to it from level 1.
  kickabout::GameProfile::Initialize();
  kickabout::GameProfile& profile = *kickabout::GameProfile::Instance();
  profile.activeCourseDefinition = profile.courseDefinitions.front();

  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  int failures = 0;
  for (int level = 1; level <= 9; ++level) {
    if (!PlayLevel(world, level)) return 1;
    GameManagement* gm = Controller(world);
    if (level == 4) {
      world.RunFrames(10);
      if (!Snap(outDir + "/scoreboard_level4_" + size + ".png")) ++failures;
      // The same card again with its last row's reveal under way: two stars out, the small
      // stars in the air.
      kickabout::Scoreboard* board = gm->hud ? gm->hud->scoreboard.get() : nullptr;
      if (board) {
        gm->hud->ShowScoreboard(false, false, 0);
        board->effectLevel = 4;
        gm->hud->ShowScoreboard(true, true, gm->shotNr);  // as after the goal: no buttons yet
        world.RunUntil(
            [&] {
              return board->IsStarEffectActive() && board->effectStarPanel->invokeStarIndex >= 2;
            },
            3.0f);
        world.RunFrames(8);
        if (!Snap(outDir + "/scoreboard_reveal_" + size + ".png")) ++failures;
        world.RunUntil([&] { return !board->IsStarEffectActive(); }, 3.0f);
      }
    }
    if (level == 9) {
      if (gm->gameState != GameState::WaitBackToMenu) {
        std::fprintf(stderr, "scoreboard_gallery_tool: level 9 did not offer the final result\n");
        return 1;
      }
      world.Press(GameManagement::kButtonFinalResult);
      world.RunFrames(30);
      if (!Snap(outDir + "/final_result_" + size + ".png")) ++failures;
    }
  }
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: scoreboard_gallery_tool OUT_DIR [WIDTH HEIGHT]...\n");
    return 2;
  }
  std::vector<std::pair<int, int>> sizes;
  for (int i = 2; i + 1 < argc; i += 2) {
    int w = 0, h = 0;
    if (!kickabout::test::ParseIntArgument(argv[i], w, 16, 8192) ||
        !kickabout::test::ParseIntArgument(argv[i + 1], h, 16, 8192)) {
      std::fprintf(stderr, "scoreboard_gallery_tool: '%s %s' is not WIDTH HEIGHT\n", argv[i],
                   argv[i + 1]);
      return 2;
    }
    sizes.emplace_back(w, h);
  }
  if (sizes.empty()) sizes = {{1280, 720}, {1024, 768}, {2520, 1080}};
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("KICKABOUT_CONTENT", KICKABOUT_HUD_CONTENT_DIR, 0);
  int failures = 0;
  for (const auto& [w, h] : sizes) failures += Gallery(argv[1], w, h);
  return failures == 0 ? 0 : 1;
}
