/*
 * Shows a row's gold and grey stars by switching prepared objects on and off. Gold stars appear at
 * once through SetStars or one at a time through SetStarsWithEffect, which sets the counters and
 * lets a repeating StarEffect call work through them until StopEffect. The gold setters stop a
 * running reveal first, since both ways change the same objects. Grey stars are a separate list
 * that the reveal does not touch.
 */
#include "presentation/scoreboard/StarPanel.h"

#include "game/course/Level.h"
#include "game/sound/AudioBox.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/scoreboard/Star.h"
#include "presentation/scoreboard/StarThrower.h"
#include "ui/shapes/GameEngineUIParticleEffect.h"

namespace kickabout {

namespace {

using StarList = std::vector<platform::Ref<platform::GameObject>>;

// Also hides the stars past `count`, so a lower score replaces a higher one; empty slots are
// skipped but still use up an index.
void ShowFirst(StarList& list, int count) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]) list[i]->SetActive(static_cast<int>(i) < count);
}

int CountShown(const StarList& list) {
  int n = 0;
  for (const auto& s : list)
    if (s && s->activeSelf()) ++n;
  return n;
}

}  // namespace

void StarPanel::Describe(platform::TypeBuilder<StarPanel>& t) {
  t.Field("stars", &StarPanel::stars)
      .Field("starsGrey", &StarPanel::starsGrey)
      .Field("starThrower", &StarPanel::starThrower)
      .Field("sparkle", &StarPanel::sparkle)
      .Method("StarEffect", &StarPanel::StarEffect);
}

void StarPanel::Awake() {
  // An effect set in the scene is kept, and no template is built.
  if (sparkle) return;
  // A small gold spark, hidden: the template the burst copies.
  platform::GameObject& spark =
      platform::Runtime::Current().CreateGameObject("Spark", &transform());
  spark.SetActive(false);
  auto* rt = spark.AddComponent<platform::RectTransform>();
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetSizeDelta({12, 12});
  auto* image = spark.AddComponent<platform::Image>();
  image->color = platform::Color(1.0f, 0.86f, 0.3f, 1.0f);
  image->raycastTarget = false;
  // Borrows the thrown star's picture if there is one; otherwise the spark has only its colour and
  // size.
  if (starThrower && starThrower->starTemplate)
    if (const auto* small =
            starThrower->starTemplate->GetComponentInChildren<platform::Image>(true))
      if (!small->sprite().empty()) image->SetSprite(small->sprite());
  auto* effect = gameObject().AddComponent<GameEngineUIParticleEffect>();
  effect->templateParticle = &spark;
  sparkle = effect;
}

void StarPanel::Sparkle(platform::GameObject& star) {
  GameEngineUIParticleEffect* effect = sparkle.get();
  platform::Transform* parent = star.transform().parent();
  if (!effect || !parent) return;
  // New particles go at the end of the list, so starting from the old size moves only this burst
  // and leaves sparks still flying from the previous star alone.
  const size_t first = effect->activeParticles.size();
  // Up and out, a spin, a gentle fall, shrinking as they go (units per 1/60 s).
  effect->createCustomEffect(SPARKS_PER_STAR, parent, -2.5f, 2.5f, 2.0f, 4.5f, 0, 0, 0, 0, -8, 8,
                             -0.3f, -0.18f, -0.012f, -0.012f);
  const platform::Vector3 at = star.transform().position();
  for (size_t i = first; i < effect->activeParticles.size(); ++i) {
    GameEngineUIParticle& p = effect->activeParticles[i];
    if (platform::GameObject* go = p.particle.get()) go->transform().SetPosition(at);
    p.destroyOnZeroScale = true;
    // Measured from this star's height, so each burst falls the same distance whichever row it is
    // in.
    p.destroyPositionY = at.y - SPARK_FALL;
  }
}

void StarPanel::StopEffect() {
  CancelInvoke("StarEffect");
  isEffectActive = false;
}

void StarPanel::SetStars(int par, int shots) {
  StopEffect();
  const int n = Level::GetStarCount(par, shots);
  ShowFirst(stars, shots > 0 ? n : 0);
  // Every star is set upright, because a reveal cut short may have left one part way through its
  // spin.
  for (auto& s : stars)
    if (s)
      if (Star* star = s->GetComponent<Star>()) star->Reset();
}

void StarPanel::SetStarsWithEffect(int par, int shots) {
  StopEffect();
  isEffectActive = true;
  ShowFirst(stars, 0);
  starsPitch = 1.0f;
  invokeStarIndex = 0;
  // An index, not a count: 3 stars give 2, so StarEffect runs for 0, 1 and 2.
  invokeMaxStarIndex = Level::GetStarCount(par, shots) - 1;
  InvokeRepeating("StarEffect", FIRST_STAR_DELAY, STAR_INTERVAL);
}

void StarPanel::StarEffect() {
  // Played before the pitch is raised, so the first star sounds at 1.0 and each later one
  // PITCH_STEP higher.
  AudioBox::Play(Sounds::Star, 1.0f, starsPitch);
  const auto index = static_cast<size_t>(invokeStarIndex);
  if (index < stars.size() && stars[index]) {
    platform::GameObject& go = *stars[index];
    // Switched on before Spin, since the star has to be active for its Update to turn it.
    go.SetActive(true);
    if (Star* star = go.GetComponent<Star>()) star->Spin();
    if (starThrower) starThrower->Throw(go.transform().position(), STARS_PER_THROW);
    Sparkle(go);
  }
  ++invokeStarIndex;
  // The reveal counts as over when the last star appears, while that star is still spinning and
  // its sparks are flying.
  if (invokeStarIndex > invokeMaxStarIndex) StopEffect();
  starsPitch += PITCH_STEP;
}

void StarPanel::ClearStars() {
  StopEffect();
  ShowFirst(stars, 0);
}

void StarPanel::SetStarsGrey(int par, int shots) {
  // Does not stop a reveal, so grey stars can be set while gold ones are appearing.
  ShowFirst(starsGrey, Level::GetStarCount(par, shots));
}

void StarPanel::ClearStarsGrey() { ShowFirst(starsGrey, 0); }

int StarPanel::ShownStars() const { return CountShown(stars); }
int StarPanel::ShownGreyStars() const { return CountShown(starsGrey); }

}  // namespace kickabout
