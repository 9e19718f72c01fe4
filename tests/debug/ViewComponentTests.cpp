// The small view components: sibling order, invisible touch areas, the background sprite load
// and the depth switch of a camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DebugWorld.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/view/GameEngineCameraEnableDepthBuffer.h"
#include "ui/view/GameEngineSetSiblingIndex.h"
#include "ui/view/GameEngineSpriteResource.h"
#include "ui/view/GameEngineUIRaycastTarget.h"

namespace kickabout::test {
namespace {

// Adds nothing to DebugWorld; it only gives these tests a suite name apart from SpriteWorld, whose
// constructor builds an image that they have no use for.
class ViewWorld : public DebugWorld {};

// Four items stand in the row before Moved joins, so it holds five children and the indices run
// from 0 to 4. Counted from the end, index i lands at 4 - i: {1, true} gives 3 and {4, true} gives
// 0.
TEST_F(ViewWorld, SiblingIndexFromTheFrontOrTheBack) {
  struct Case {
    int index;
    bool fromEnd;
    int expected;
  };
  const Case cases[] = {{0, false, 0}, {2, false, 2}, {0, true, 4}, {1, true, 3}, {4, true, 0}};
  for (const Case& c : cases) {
    GameObject& parent = runtime_->CreateGameObject("Row");
    for (int i = 0; i < 4; ++i)
      runtime_->CreateGameObject("Item" + std::to_string(i), &parent.transform());
    GameObject& moved = runtime_->CreateGameObject("Moved");
    // The object stays inactive while it is parented and its fields are filled in. The index is
    // read straight after SetActive(true), with no frame between, so the component has to apply it
    // on activation and needs index and fromEnd by then.
    moved.SetActive(false);
    moved.transform().SetParent(&parent.transform());
    auto* s = moved.AddComponent<GameEngineSetSiblingIndex>();
    s->index = c.index;
    s->fromEnd = c.fromEnd;
    moved.SetActive(true);
    EXPECT_EQ(moved.transform().GetSiblingIndex(), c.expected)
        << c.index << (c.fromEnd ? " from the end" : "");
    Destroy(&parent);
    Frame();
  }
}

// With anchors and pivot at the lower corner, the area spans 50 to 150 across and 50 to 110 up.
// The click at (100, 80) is its centre, while (20, 20) lies outside on both axes.
TEST_F(ViewWorld, HitAreasDrawNothingButCatchPointers) {
  GameObject& go = runtime_->CreateGameObject("HitArea", &canvas_->transform());
  auto* rt = go.AddComponent<platform::RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta({100, 60});
  rt->SetAnchoredPosition({50, 50});
  auto* area = go.AddComponent<GameEngineButtonHitArea>();
  // The hit area is the only graphic given to this object, so a click can reach the button only
  // through it.
  auto* button = go.AddComponent<platform::Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  GameObject& go2 = runtime_->CreateGameObject("Target", &canvas_->transform());
  auto* rt2 = go2.AddComponent<platform::RectTransform>();
  rt2->SetAnchors({0, 0}, {0, 0});
  rt2->SetPivot({0, 0});
  rt2->SetSizeDelta({40, 40});
  rt2->SetAnchoredPosition({300, 300});
  auto* target = go2.AddComponent<GameEngineUIRaycastTarget>();
  // A frame passes first, since a mesh read before it could be empty merely because nothing had
  // been built yet.
  Frame();
  EXPECT_TRUE(area->mesh().empty());
  EXPECT_TRUE(target->mesh().empty());
  Click({100, 80});
  EXPECT_EQ(clicks, 1) << "the invisible area took the click";
  Click({20, 20});
  EXPECT_EQ(clicks, 1);
}

class SpriteWorld : public DebugWorld {
 protected:
  // The picture is set before GameEngineSpriteResource is added, because the component records
  // what the image shows as originalSprite and puts that back when it is destroyed. The other
  // order would leave it without kFirst to return to.
  SpriteWorld() {
    GameObject& go = runtime_->CreateGameObject("Icon", &canvas_->transform());
    go.AddComponent<platform::RectTransform>();
    image = go.AddComponent<platform::Image>();
    image->SetSprite(kFirst);
    sprite = go.AddComponent<GameEngineSpriteResource>();
  }
  static constexpr const char* kFirst = "assets/moregames/dot.png";
  platform::Image* image = nullptr;
  GameEngineSpriteResource* sprite = nullptr;
};

TEST_F(SpriteWorld, LoadsInTheBackgroundOnceAndSpinsMeanwhile) {
  ASSERT_TRUE(platform::Resources::Exists(kFirst));
  const std::string second = "assets/moregames/play.png";
  ASSERT_TRUE(platform::Resources::Exists(second)) << "content has the picture";
  EXPECT_EQ(sprite->originalSprite, kFirst);
  int completed = 0;
  sprite->onCompleted = [&] { ++completed; };

  sprite->SetSpritePath(second);
  sprite->SetSpritePath(second);  // the same again while it loads
  EXPECT_TRUE(sprite->isLoading);
  EXPECT_EQ(image->sprite(), kFirst) << "not yet";
  Frame();  // the spinner turns while the load runs
  Frame();
  EXPECT_FALSE(sprite->isLoading);
  EXPECT_EQ(image->sprite(), second);
  EXPECT_EQ(sprite->loadedSpriteName, second);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(sprite->loadsStarted, 1) << "one load for two requests";
  EXPECT_NEAR(image->transform().localEulerAngles().z, 0.0f, 1e-3f) << "rotation reset when done";
  sprite->SetSpritePath(second);
  EXPECT_EQ(sprite->loadsStarted, 1) << "already shown";

  // Only the latest request counts.
  sprite->SetSpritePath("assets/moregames/missing-picture.png");
  // Replaces the request for the missing picture before any frame has run. The completed count
  // goes from 1 to 2 over both requests, so the one that was overtaken neither changes the image
  // nor calls onCompleted.
  sprite->SetSpritePath(kFirst);
  Frame(2);
  EXPECT_EQ(image->sprite(), kFirst);
  EXPECT_EQ(completed, 2);

  // SetSprite skips the background load: the image changes within the call, and loadedSpriteName
  // becomes empty because it names only pictures that came through SetSpritePath.
  sprite->SetSprite(second);
  EXPECT_EQ(image->sprite(), second) << "at once";
  EXPECT_EQ(sprite->loadedSpriteName, "");
  // Only the component is destroyed, not its object, so the image is still there to show the
  // restored picture.
  Destroy(sprite);
  Frame();
  EXPECT_EQ(image->sprite(), kFirst) << "its first picture back";
}

TEST_F(SpriteWorld, APathThatIsNoPictureShowsNone) {
  sprite->SetSpritePath("assets/moregames/missing-picture.png");
  // Waits at most five frames and stops as soon as loading ends. A load that never ends is caught
  // by the isLoading check after the loop.
  for (int i = 0; i < 5; ++i) {
    if (!sprite->isLoading) break;
    // On the first pass the limit is 0.001 degrees, so the image must not have turned before a
    // frame ran. Later passes accept any angle of a turn.
    EXPECT_LT(image->transform().localEulerAngles().z, 1e-3f + (i == 0 ? 0.0f : 360.0f));
    Frame();
  }
  EXPECT_FALSE(sprite->isLoading);
  EXPECT_EQ(image->sprite(), "");
}

// Both objects get the same component and differ only in the Camera, so the camera alone decides
// the result. Without one the component stays off and the frame still runs through.
TEST_F(ViewWorld, DepthSwitchNeedsACamera) {
  GameObject& cam = runtime_->CreateGameObject("Cam");
  cam.AddComponent<platform::Camera>();
  auto* withCamera = cam.AddComponent<GameEngineCameraEnableDepthBuffer>();
  GameObject& other = runtime_->CreateGameObject("NoCam");
  auto* without = other.AddComponent<GameEngineCameraEnableDepthBuffer>();
  Frame();
  EXPECT_TRUE(withCamera->depthEnabled());
  EXPECT_FALSE(without->depthEnabled());
}

}  // namespace
}  // namespace kickabout::test
