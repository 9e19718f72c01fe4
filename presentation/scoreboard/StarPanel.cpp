#include "presentation/scoreboard/StarPanel.h"

#include "game/course/Level.h"
#include "game/sound/AudioBox.h"
#include "platform/core/TypeBuilder.h"
#include "presentation/scoreboard/Star.h"
#include "presentation/scoreboard/StarThrower.h"

namespace kickabout {

namespace {

using StarList = std::vector<platform::Ref<platform::GameObject>>;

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
      .Method("StarEffect", &StarPanel::StarEffect);
}

void StarPanel::StopEffect() {
  CancelInvoke("StarEffect");
  isEffectActive = false;
}

void StarPanel::SetStars(int par, int shots) {
  StopEffect();
  const int n = Level::GetStarCount(par, shots);
  ShowFirst(stars, shots > 0 ? n : 0);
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
  invokeMaxStarIndex = Level::GetStarCount(par, shots) - 1;
  InvokeRepeating("StarEffect", FIRST_STAR_DELAY, STAR_INTERVAL);
}

void StarPanel::StarEffect() {
  AudioBox::Play(Sounds::Star, 1.0f, starsPitch);
  const auto index = static_cast<size_t>(invokeStarIndex);
  if (index < stars.size() && stars[index]) {
    platform::GameObject& go = *stars[index];
    go.SetActive(true);
    if (Star* star = go.GetComponent<Star>()) star->Spin();
    if (starThrower) starThrower->Throw(go.transform().position(), STARS_PER_THROW);
  }
  ++invokeStarIndex;
  if (invokeStarIndex > invokeMaxStarIndex) StopEffect();
  starsPitch += PITCH_STEP;
}

void StarPanel::ClearStars() {
  StopEffect();
  ShowFirst(stars, 0);
}

void StarPanel::SetStarsGrey(int par, int shots) {
  ShowFirst(starsGrey, Level::GetStarCount(par, shots));
}

void StarPanel::ClearStarsGrey() { ShowFirst(starsGrey, 0); }

int StarPanel::ShownStars() const { return CountShown(stars); }
int StarPanel::ShownGreyStars() const { return CountShown(starsGrey); }

}  // namespace kickabout
