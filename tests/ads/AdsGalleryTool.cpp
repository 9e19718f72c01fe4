// Ads and tutorials QA: not a test. Draws meadow_1 offscreen with the play screen and writes the
// docs pictures: the aim hint, the zoom hint, a tutorial card, the simulated rewarded video
// half-way, the simulated interstitial over the scoreboard after a goal, and the ball panel with
// its counts (a spiked ball chosen, the bouncers used up).
//
//   ads_gallery_tool OUT_DIR [WIDTH HEIGHT]
//
// Exit code 0 on success, 2 for bad arguments, 1 when a level or picture failed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "HudTestSupport.h"
#include "framework/core/FrameworkTypes.h"
#include "framework/storage/GameEngineStorage.h"
#include "game/ball/Ball.h"
#include "game/ball/BallSkin.h"
#include "game/course/GameProfile.h"
#include "game/course/Goal.h"
#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "game/progress/SaveSystem.h"
#include "game/progress/StorageManager.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/render/RenderSystem.h"
#include "presentation/hud/Hud.h"
#include "services/ads/GameEngineAdScreens.h"
#include "services/ads/GameEngineAds.h"

namespace {

using kickabout::GameManagement;

bool Snap(const std::string& path) {
  platform::RenderSystem* render = platform::RenderSystem::Get();
  if (render && render->SaveScreenshot(path)) {
    std::printf("wrote %s\n", path.c_str());
    return true;
  }
  std::fprintf(stderr, "ads_gallery_tool: could not write %s\n", path.c_str());
  return false;
}

enum class Shot { AimHint, ZoomHint, Card, Rewarded, Interstitial, BallPanel };

bool Picture(Shot shot, const std::string& path, int width, int height) {
  kickabout::test::HudWorld world;
  platform::RegisterAnimTypes();
  platform::RegisterAudioTypes();
  kickabout::RegisterFrameworkTypes();
  kickabout::GameEngineAds::ResetForTests();
  kickabout::GameEngineStorage::ResetForTests();
  platform::RenderOptions options;
  options.mode = platform::RenderOptions::Mode::Offscreen;
  options.width = width;
  options.height = height;
  if (!platform::StartRendering(world.runtime(), options))
    std::fprintf(stderr, "ads_gallery_tool: no GL surface\n");
  kickabout::GameProfile::Initialize();
  kickabout::GameProfile::Instance()->activeCourseDefinition =
      kickabout::GameProfile::Instance()->courseDefinitions.front();
  kickabout::GameEngineAds* ads = kickabout::GameEngineAds::Instance();
  if (!ads || !world.runtime().LoadScene("meadow_1")) return false;
  auto* level = world.runtime().FindObjectOfType<kickabout::Level>();
  auto* gm = world.runtime().FindObjectOfType<GameManagement>();
  if (!level || !gm) return false;
  // One hint per picture: meadow_1 teaches aiming itself, so the others leave that hint out.
  level->hasAimTutorial = shot == Shot::AimHint;
  level->hasZoomTutorial = shot == Shot::ZoomHint;
  if (shot == Shot::Card) level->tutorialsOnStart = {"aim"};
  world.RunFrames(40);
  switch (shot) {
    case Shot::AimHint:
      world.RunFrames(14);  // the finger down on the glass, before the drag
      break;
    case Shot::ZoomHint:
      world.RunFrames(30);  // the two fingers half-way apart
      break;
    case Shot::Card:
      break;
    case Shot::BallPanel:
      kickabout::StorageManager::SaveBallCount(*gm->ball->GetSkin(kickabout::BallSkinType::Bouncer),
                                               0);
      gm->hud->UpdateSkinsCount(*gm->ball);
      gm->SwitchBallSkin(kickabout::BallSkinType::Spike, false);
      world.RunFrames(10);
      break;
    case Shot::Rewarded:
      ads->ShowRewardedVideo(nullptr, "docs", nullptr, nullptr);
      world.RunFrames(120);  // 2.4 s of the 5 s video
      break;
    case Shot::Interstitial:
      // Two goals stored before this one: the shipped pacing (every third goal) asks for the
      // interstitial at this scoreboard, through the level controller's own check.
      kickabout::SaveSystem::SetInt(kickabout::StorageManager::keyAchievedGoals, 2);
      gm->ball->transform().SetPosition(gm->goal->transform().position() +
                                        platform::Vector3{0.5f, 1.2f, 0});
      if (!world.RunUntil([&] { return ads->screens()->current() != nullptr; }, 10.0f))
        return false;
      world.RunFrames(30);
      break;
  }
  return Snap(path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: ads_gallery_tool OUT_DIR [WIDTH HEIGHT]\n");
    return 2;
  }
  const std::string out = argv[1];
  int width = 1280, height = 720;
  if (argc >= 4 && !(kickabout::test::ParseIntArgument(argv[2], width, 16, 8192) &&
                     kickabout::test::ParseIntArgument(argv[3], height, 16, 8192)))
    return 2;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("KICKABOUT_CONTENT", KICKABOUT_ADS_CONTENT_DIR, 0);
  setenv("KICKABOUT_ADS", "simulated", 1);
  int failures = 0;
  const std::pair<Shot, const char*> shots[] = {{Shot::AimHint, "aim_hint"},
                                                {Shot::ZoomHint, "zoom_hint"},
                                                {Shot::Card, "tutorial_card"},
                                                {Shot::Rewarded, "rewarded_video"},
                                                {Shot::Interstitial, "interstitial_after_goal"},
                                                {Shot::BallPanel, "ball_panel"}};
  for (auto [shot, name] : shots)
    if (!Picture(shot, out + "/" + name + ".png", width, height)) ++failures;
  return failures == 0 ? 0 : 1;
}
