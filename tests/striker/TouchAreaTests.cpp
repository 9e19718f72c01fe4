// Touch areas follow the HUD's active shoot button; only shown areas let a touch start aiming.
#include <gtest/gtest.h>

#include "game/striker/TouchArea.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"

namespace kickabout {
namespace {

// Builds two areas tied to shoot buttons and one tied to none, then drives them through
// TouchArea's static calls, which find the areas themselves. ShootButtonActivated switches the
// linked areas' objects on or off, and AnyShownAreaContains then answers for the shown ones only.
// The touch checks therefore depend on the button activated last.
TEST(StrikerTouchAreas, LinkedAreasShowExactlyWithTheirButtonAndOnlyShownAreasTakeTouches) {
  platform::Runtime runtime;
  runtime.CreateEmptyScene("Hud");
  platform::Screen::SetSize(1000, 500);
  platform::GameObject& left = runtime.CreateGameObject("ButtonShootLeft");
  platform::GameObject& right = runtime.CreateGameObject("ButtonShootRight");
  auto& leftArea = *runtime.CreateGameObject("LeftArea").AddComponent<TouchArea>();
  leftArea.connectedShootButton = &left;
  // Areas are fractions of the screen as x, y, width, height: at 1000 by 500 this one spans x 0 to
  // 500 over the full height.
  leftArea.area = {0.0f, 0.0f, 0.5f, 1.0f};
  auto& rightArea = *runtime.CreateGameObject("RightArea").AddComponent<TouchArea>();
  rightArea.connectedShootButton = &right;
  rightArea.area = {0.5f, 0.0f, 0.5f, 1.0f};
  auto& freeArea = *runtime.CreateGameObject("FreeArea").AddComponent<TouchArea>();
  // The strip from y = 450 to 500, overlapping both halves.
  freeArea.area = {0.0f, 0.9f, 1.0f, 0.1f};
  freeArea.gameObject().SetActive(false);

  struct Step {
    platform::GameObject* active;
    bool leftShown, rightShown;
  };
  // The null step hides both linked areas and must not match the free area's unset button. Going
  // back to the right button shows that a hidden area can still be found and shown again.
  const Step steps[] = {{&right, false, true}, {&left, true, false}, {nullptr, false, false}, {&right, false, true}};
  for (const Step& s : steps) {
    TouchArea::ShootButtonActivated(s.active);
    EXPECT_EQ(leftArea.gameObject().activeSelf(), s.leftShown);
    EXPECT_EQ(rightArea.gameObject().activeSelf(), s.rightShown);
    EXPECT_FALSE(freeArea.gameObject().activeSelf()) << "an area without a button keeps its state";
  }
  // The right button is active: only touches beginning on the right half start aiming.
  EXPECT_TRUE(TouchArea::AnyShownAreaContains({800, 250}));
  EXPECT_FALSE(TouchArea::AnyShownAreaContains({200, 250})) << "the hidden left area";
  EXPECT_FALSE(TouchArea::AnyShownAreaContains({200, 480})) << "the hidden free area";
  // The left area is still hidden, so only the free strip can accept (200, 480).
  freeArea.gameObject().SetActive(true);
  EXPECT_TRUE(TouchArea::AnyShownAreaContains({200, 480}));
  EXPECT_FALSE(TouchArea::AnyShownAreaContains({1200, 250})) << "off the screen";
}

}  // namespace
}  // namespace kickabout
