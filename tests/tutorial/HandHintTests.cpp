// The hint hands on the real play screen: drawn hands (not plain shapes) on the aim and zoom
// hints, and the aiming hand, all through its press-and-drag, covering neither the ball nor
// the kicker in meadow_1.
#include <gtest/gtest.h>

#include <algorithm>

#include "HudTestSupport.h"
#include "game/ball/Ball.h"
#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "game/flow/Striker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/hud/Hud.h"
#include "presentation/tutorial/HandHint.h"
#include "presentation/tutorial/HandPicture.h"

namespace kickabout::test {
namespace {

using platform::Vector2;
using platform::Vector3;

int Alpha(const platform::Texture& t, int x, int y) {
  x = std::clamp(x, 0, t.width() - 1);
  y = std::clamp(y, 0, t.height() - 1);
  return t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3];
}

TEST(HandPicture, IsAHandShapeWithItsFingertipAtThePivot) {
  struct Case {
    float tilt;
    bool mirror;
  };
  for (const Case c : {Case{0, false}, Case{-22, false}, Case{-22, true}, Case{30, false}}) {
    SCOPED_TRACE(c.tilt);
    const HandPicture p = MakePointingHand(112, 140, c.tilt, c.mirror);
    ASSERT_NE(p.texture, nullptr);
    const platform::Texture& t = *p.texture;
    // Soft-edged shape, not a filled box: the corners are clear, the middle of the palm is not.
    int opaque = 0;
    for (int i = 0; i < t.width() * t.height(); ++i) opaque += t.pixels()[i * 4 + 3] > 200 ? 1 : 0;
    const float share = static_cast<float>(opaque) / (t.width() * t.height());
    EXPECT_GT(share, 0.2f);
    EXPECT_LT(share, 0.75f);
    EXPECT_EQ(Alpha(t, 0, 0), 0);
    EXPECT_EQ(Alpha(t, t.width() - 1, t.height() - 1), 0);
    // The fingertip: opaque just inside it, clear just beyond it (along the finger).
    const int tx = static_cast<int>(p.tip.x * t.width()),
              ty = static_cast<int>(p.tip.y * t.height());
    EXPECT_GT(std::max({Alpha(t, tx, ty - 3), Alpha(t, tx - 1, ty - 3), Alpha(t, tx + 1, ty - 3)}),
              128)
        << "ink at the fingertip";
    EXPECT_LT(Alpha(t, tx, std::min(ty + 6, t.height() - 1)), 64) << "nothing beyond it";
  }
  // A mirrored hand is the other hand.
  const HandPicture a = MakePointingHand(60, 80, -22, false),
                    b = MakePointingHand(60, 80, -22, true);
  for (int y = 0; y < 80; y += 7)
    for (int x = 0; x < 60; x += 5)
      EXPECT_EQ(Alpha(*a.texture, x, y), Alpha(*b.texture, 59 - x, y));
  EXPECT_NEAR(a.tip.x, 1.0f - b.tip.x, 0.02f);
}

class HintHands : public ::testing::Test {
 protected:
  void SetUp() override {
    gm_ = world_.LoadLevel("meadow_1");
    ASSERT_NE(gm_, nullptr);
    ASSERT_NE(gm_->hud.get(), nullptr);
  }
  HudWorld world_;
  GameManagement* gm_ = nullptr;
};

TEST_F(HintHands, EachFingerOfBothHintsCarriesADrawnHand) {
  struct Case {
    platform::GameObject* hint;
    size_t fingers;
  };
  for (const Case c :
       {Case{gm_->hud->tutorialFinger.get(), 1}, Case{gm_->hud->tutorialTwoFinger.get(), 2}}) {
    ASSERT_NE(c.hint, nullptr);
    SCOPED_TRACE(c.hint->name());
    c.hint->SetActive(true);
    world_.RunFrames(2);
    auto* hint = c.hint->GetComponent<HandHint>();
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(hint->fingers.size(), c.fingers);
    for (size_t i = 0; i < c.fingers; ++i) {
      platform::RectTransform* hand = hint->Hand(i);
      ASSERT_NE(hand, nullptr);
      auto* img = hand->GetComponent<platform::Image>();
      ASSERT_TRUE(img && img->texture());
      EXPECT_TRUE(img->isActiveAndEnabled());
      EXPECT_FALSE(img->raycastTarget) << "the hand must not swallow the player's touch";
      ASSERT_NE(hint->Ring(i), nullptr);
      EXPECT_NE(hint->Ring(i)->texture(), nullptr) << "a round touch ring, not a square";
      // Only the ring and the hand draw on the finger: the plain shapes under it are off.
      for (auto* g : hint->fingers[i]->gameObject().GetComponentsInChildren<platform::Image>())
        EXPECT_TRUE(g == hint->Ring(i) || g == img || !g->enabled()) << g->name();
    }
    if (c.fingers == 2) {
      EXPECT_NE(hint->Hand(0)->pivot().x > 0.5f, hint->Hand(1)->pivot().x > 0.5f)
          << "a left and a right hand for the pinch";
    }
    c.hint->SetActive(false);
  }
}

TEST_F(HintHands, TheAimingHandCoversNeitherTheBallNorTheKicker) {
  gm_->activeLevel()->hasAimTutorial = true;
  ASSERT_TRUE(
      world_.RunUntil([&] { return gm_->aimTutorialState == AimTutorialState::Show; }, 3.0f));
  world_.RunFrames(1);
  auto* hint = gm_->hud->tutorialFinger->GetComponent<HandHint>();
  ASSERT_NE(hint, nullptr);
  platform::RectTransform* hand = hint->Hand(0);
  ASSERT_NE(hand, nullptr);
  const platform::Texture& tex = *hand->GetComponent<platform::Image>()->texture();
  platform::Camera* cam = platform::Camera::main();
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(gm_->striker.get(), nullptr);

  // Points that must stay visible: the ball's centre and rim, the kicker from feet to head.
  std::vector<Vector3> world;
  const Vector3 ball = gm_->ball->transform().position();
  const float r = gm_->ball->radius();
  for (Vector3 d :
       {Vector3{0, 0, 0}, Vector3{r, 0, 0}, Vector3{-r, 0, 0}, Vector3{0, r, 0}, Vector3{0, -r, 0}})
    world.push_back(ball + d);
  const Vector3 kicker = gm_->striker->transform().position();
  for (float h = 0; h <= 1.8f; h += 0.3f) world.push_back(kicker + Vector3{0, h, 0});

  int covered = 0, insideBox = 0;
  for (int frame = 0; frame < static_cast<int>(hint->cycle / 0.02f); ++frame) {
    world_.RunFrames(1);
    Vector3 c[4];
    hand->GetWorldCorners(c);  // screen pixels: bottom-left, top-left, top-right, bottom-right
    const float w = c[2].x - c[0].x, h = c[2].y - c[0].y;
    ASSERT_GT(w, 10.0f);
    for (const Vector3& p : world) {
      const Vector3 s = cam->WorldToScreenPoint(p);
      const float u = (s.x - c[0].x) / w, v = (s.y - c[0].y) / h;
      if (u < 0 || u > 1 || v < 0 || v > 1) continue;
      ++insideBox;
      if (Alpha(tex, static_cast<int>(u * tex.width()), static_cast<int>(v * tex.height())) > 16)
        ++covered;
    }
  }
  EXPECT_EQ(covered, 0) << "hand pixels over the ball or the kicker (" << insideBox
                        << " points inside the hand's box)";
}

}  // namespace
}  // namespace kickabout::test
