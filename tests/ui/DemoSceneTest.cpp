// The UiDemo scene: it loads cleanly, its panel opens through the animator at start, closes
// and opens again from its buttons, and its list scrolls.
#include <gtest/gtest.h>

#include "platform/anim/AnimTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTypes.h"

using namespace platform;

namespace {

// Uses the world rect because injected pointers take positions in the same space. The object must
// carry a RectTransform, since the result is used unchecked.
Vector2 CenterOf(GameObject& go) { return go.GetComponent<RectTransform>()->worldRect().center(); }

TEST(UiDemoSceneTest, PanelOpensClosesAndListScrolls) {
  // Types are registered before LoadScene because scene content refers to components by type name.
  RegisterCoreTypes();
  RegisterRenderTypes();
  RegisterAnimTypes();
  RegisterUiTypes();
  // The fixed step ties animation to the frame count, not the clock: 30 frames are always 0.6 s.
  Runtime runtime(RuntimeOptions{.fixedFrameTime = 0.02f});
  Screen::SetSize(1280, 720);
  // Capture starts before the load so that messages logged while loading are seen; the loop below
  // checks just those.
  LogCapture log;
  ASSERT_TRUE(runtime.LoadScene("UiDemo"));
  for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;

  GameObject* panel = runtime.Find("Canvas/Panel");
  ASSERT_NE(panel, nullptr);
  auto* group = panel->GetComponent<CanvasGroup>();
  EventSystem* events = EventSystem::current();
  ASSERT_NE(events, nullptr);
  // From here the pointer is driven by the injected events alone, so a real mouse cannot disturb
  // the run.
  events->readInput = false;
  for (int i = 0; i < 30; ++i) runtime.RunFrame();
  EXPECT_NEAR(group->alpha, 1.0f, 1e-3f);
  EXPECT_EQ(events->currentSelectedGameObject(), runtime.Find("Canvas/Buttons/Play"));

  // Press and release get a frame each, so both are processed in turn. The point is read once, so
  // an object that moves in between does not shift the release.
  auto click = [&](GameObject& go) {
    Vector2 p = CenterOf(go);
    events->InjectPointerDown(0, p);
    runtime.RunFrame();
    events->InjectPointerUp(0, p);
    runtime.RunFrame();
  };
  GameObject* close = runtime.Find("Canvas/Panel/Close");
  ASSERT_NE(close, nullptr);
  click(*close);
  for (int i = 0; i < 30; ++i) runtime.RunFrame();
  EXPECT_NEAR(group->alpha, 0.0f, 1e-3f);
  EXPECT_NEAR(panel->transform().localScale().x, 0.8f, 1e-3f);

  // This button lies outside the panel, so it can be clicked while the panel is closed.
  click(*runtime.Find("Canvas/Buttons/OpenPanel"));
  for (int i = 0; i < 30; ++i) runtime.RunFrame();
  EXPECT_NEAR(group->alpha, 1.0f, 1e-3f);
  EXPECT_NEAR(panel->transform().localScale().x, 1.0f, 1e-3f);

  // The list is taller than its view; dragging it up scrolls towards the end.
  GameObject* viewport = runtime.Find("Canvas/ListPanel/Viewport");
  ASSERT_NE(viewport, nullptr);
  auto* scroll = viewport->GetComponent<ScrollRect>();
  EXPECT_GT(scroll->contentBounds().height, scroll->viewBounds().height * 2);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
  Rect view = viewport->GetComponent<RectTransform>()->worldRect();
  Vector2 start{view.x + 20, view.yMax() - 40};  // above the panel, which covers the lower part
  events->InjectPointerDown(0, start);
  runtime.RunFrame();
  // Five steps of 30 raise the pointer by 150 in all, and the release repeats the last point.
  for (int i = 1; i <= 5; ++i) {
    events->InjectPointerMove(0, start + Vector2{0, 30.0f * i});
    runtime.RunFrame();
  }
  events->InjectPointerUp(0, start + Vector2{0, 150});
  // Two seconds let the remaining motion die down before the position is read; 1 is the top, 0 the
  // end.
  for (int i = 0; i < 100; ++i) runtime.RunFrame();
  float pos = scroll->verticalNormalizedPosition();
  EXPECT_LT(pos, 0.95f);
  EXPECT_GE(pos, -1e-3f);
}

}  // namespace
