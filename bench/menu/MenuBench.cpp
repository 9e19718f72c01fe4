// From the main menu to a level's first frame, once the level's files are in the caches (the
// operating system's for the scene file, the runtime's for templates): the scene switch itself.
// Headless (null renderer, no sound device), on the real "Menu" and "meadow_1" scenes.
//
//   Direct:       the menu scene is replaced by the level at once (LoadScene), then one frame.
//   MenuManager:  the menu's own path: StartGame loads in the background behind the loading
//                 panel, activation at 0.9, frames run until the level is active, then its first
//                 frame. Process CPU time, so the loader thread's work counts too.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "MenuWorld.h"
#include "menu/main/MainMenu.h"
#include "platform/core/Log.h"
#include "ui/menu/GameEngineMenuManager.h"

namespace {

using kickabout::test::MenuWorld;

struct Game {
  kickabout::test::TempFolder dir;
  std::unique_ptr<MenuWorld> world;
};

std::unique_ptr<Game> Start() {
  setenv("KICKABOUT_CONTENT", KICKABOUT_MENU_CONTENT_DIR, 0);
  platform::Log::SetStderrLevel(platform::LogLevel::Error);
  auto g = std::make_unique<Game>();
  g->world = std::make_unique<MenuWorld>(g->dir.path());
  // One round trip first: the level's file and templates are read once, as after a first play.
  if (!g->world->LoadMenu() || !g->world->runtime().LoadScene("meadow_1")) return nullptr;
  g->world->RunFrames(1);
  return g;
}

void BM_MenuToLevelFirstFrame_Direct(benchmark::State& state) {
  auto g = Start();
  if (!g) {
    state.SkipWithError("Menu or meadow_1 could not be loaded");
    return;
  }
  platform::Runtime& rt = g->world->runtime();
  for (auto _ : state) {
    state.PauseTiming();
    if (!g->world->LoadMenu()) {
      state.SkipWithError("Menu could not be loaded");
      break;
    }
    state.ResumeTiming();
    if (!rt.LoadScene("meadow_1")) {
      state.SkipWithError("meadow_1 could not be loaded");
      break;
    }
    rt.RunFrame();
  }
}

void BM_MenuToLevelFirstFrame_MenuManager(benchmark::State& state) {
  auto g = Start();
  if (!g) {
    state.SkipWithError("Menu or meadow_1 could not be loaded");
    return;
  }
  platform::Runtime& rt = g->world->runtime();
  for (auto _ : state) {
    state.PauseTiming();
    kickabout::MainMenu* menu = g->world->LoadMenu();
    if (!menu || !menu->menuManager) {
      state.SkipWithError("the Menu scene has no main menu or manager");
      break;
    }
    state.ResumeTiming();
    menu->menuManager->StartGame(menu, "meadow_1", true);
    for (int i = 0; i < 100000 && rt.activeSceneName() != "meadow_1"; ++i) rt.RunFrame();
    if (rt.activeSceneName() != "meadow_1") {
      state.SkipWithError("meadow_1 never became active");
      break;
    }
    rt.RunFrame();
  }
}

BENCHMARK(BM_MenuToLevelFirstFrame_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuToLevelFirstFrame_MenuManager)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
