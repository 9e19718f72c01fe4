#include "presentation/tutorial/HandHint.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/tutorial/HandPicture.h"

namespace kickabout {

namespace {

// Pixels per canvas unit of the drawn pictures: crisp on large screens.
constexpr float kPictureDensity = 2.0f;

}  // namespace

void HandHint::Describe(platform::TypeBuilder<HandHint>& t) {
  t.Field("fingers", &HandHint::fingers)
      .Field("travel", &HandHint::travel)
      .Field("cycle", &HandHint::cycle)
      .Field("handSize", &HandHint::handSize)
      .Field("handTilt", &HandHint::handTilt);
}

void HandHint::Awake() {
  start_.clear();
  for (auto& f : fingers) start_.push_back(f ? f->anchoredPosition() : platform::Vector2{});
}

// After every Awake below the hint, so no shape component of the markers paints over the ring.
void HandHint::Start() {
  DressFingers();
  Place();
}

platform::RectTransform* HandHint::Hand(std::size_t i) const {
  return i < hands_.size() ? hands_[i].get() : nullptr;
}

platform::Image* HandHint::Ring(std::size_t i) const {
  return i < rings_.size() ? rings_[i].get() : nullptr;
}

void HandHint::DressFingers() {
  if (dressed_) return;
  dressed_ = true;
  const int w = std::max(8, static_cast<int>(std::lround(handSize.x * kPictureDensity)));
  const int h = std::max(8, static_cast<int>(std::lround(handSize.y * kPictureDensity)));
  HandPicture right = MakePointingHand(w, h, handTilt, false);
  HandPicture left;  // the other hand of a pinch, made only when needed
  std::shared_ptr<platform::Texture> ring;
  for (std::size_t i = 0; i < fingers.size(); ++i) {
    platform::RectTransform* marker = fingers[i].get();
    hands_.emplace_back(nullptr);
    rings_.emplace_back(nullptr);
    if (!marker) continue;
    // The marker's own plain shapes give way to the ring and the hand.
    for (platform::Graphic* g :
         marker->gameObject().GetComponentsInChildren<platform::Graphic>(true))
      if (&g->gameObject() != &marker->gameObject()) g->SetEnabled(false);
    platform::Image* ringImage = marker->GetComponent<platform::Image>();
    if (!ringImage) ringImage = marker->gameObject().AddComponent<platform::Image>();
    if (!ring)
      ring = MakeTouchRing(
          std::max(8, static_cast<int>(std::lround(marker->sizeDelta().x * kPictureDensity))));
    ringImage->SetTexture(ring);
    ringImage->color = platform::Color::white();
    ringImage->raycastTarget = false;
    rings_.back() = ringImage;

    // In a pinch the first finger's hand comes from the other side.
    const bool mirrored = fingers.size() > 1 && i == 0;
    if (mirrored && !left.texture) left = MakePointingHand(w, h, handTilt, true);
    const HandPicture& pic = mirrored ? left : right;
    platform::GameObject& go =
        platform::Runtime::Current().CreateGameObject("Hand", &marker->transform());
    go.SetLayer(marker->gameObject().layer());
    auto* rt = go.AddComponent<platform::RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot(pic.tip);
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta(handSize);
    auto* img = go.AddComponent<platform::Image>();
    img->SetTexture(pic.texture);
    img->raycastTarget = false;
    hands_.back() = rt;
  }
}

void HandHint::OnEnable() {
  time = 0.0f;
  Place();
}

void HandHint::Update() {
  time += platform::Time::deltaTime();
  if (cycle > 0.0f) time = std::fmod(time, cycle);
  Place();
}

void HandHint::Place() {
  // Press for the first fifth of a repetition, move for three fifths, rest at the end.
  const float u = cycle > 0.0f ? time / cycle : 0.0f;
  const float k = std::clamp((u - 0.2f) / 0.6f, 0.0f, 1.0f);
  const float eased = k * k * (3.0f - 2.0f * k);
  // The finger comes down during the first tenth and lifts during the last: the hand shrinks a
  // little while it touches, and the ring shows for as long as it does.
  const float touching = u < 0.1f ? u / 0.1f : (u > 0.9f ? (1.0f - u) / 0.1f : 1.0f);
  const float handScale = 1.0f - (1.0f - PRESSED_SCALE) * std::clamp(touching, 0.0f, 1.0f);
  for (std::size_t i = 0; i < fingers.size() && i < start_.size(); ++i) {
    if (!fingers[i]) continue;
    const platform::Vector2 d = i < travel.size() ? travel[i] : platform::Vector2{};
    fingers[i]->SetAnchoredPosition({start_[i].x + d.x * eased, start_[i].y + d.y * eased});
    if (platform::RectTransform* hand = Hand(i))
      hand->transform().SetLocalScale({handScale, handScale, 1});
    if (platform::Image* ring = Ring(i))
      ring->color = platform::Color::white().WithAlpha(std::clamp(touching, 0.0f, 1.0f));
  }
}

}  // namespace kickabout
