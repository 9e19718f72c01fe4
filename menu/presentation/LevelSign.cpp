/*
 * Drives a sign with two faces, a star count and a translated welcome word, and the spin that
 * turns from one to the other. Unlock() only sets flags and plays the sound; Update() then
 * advances the angle each frame, swaps the face half way and stops after one turn. ShowLocked()
 * and ShowWelcome() change the face at once, without a spin.
 */
#include "menu/presentation/LevelSign.h"

#include <string>

#include "game/sound/AudioBox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/render/TextMesh.h"
#include "ui/localization/GameEngineLocalization.h"

namespace kickabout {

void LevelSign::Describe(platform::TypeBuilder<LevelSign>& t) {
  t.Field("trModel", &LevelSign::trModel)
      .Field("textMeshStars", &LevelSign::textMeshStars)
      .Field("textMeshWelcome", &LevelSign::textMeshWelcome)
      .Field("star", &LevelSign::star);
}

void LevelSign::Spin(bool sound) {
  // The angle isn't set back here, so a call during a spin just lets the current turn run on.
  rotating = true;
  if (sound) AudioBox::Play(Sounds::Spin);
}

void LevelSign::ShowLocked(int stars) {
  if (star) star->SetActive(true);
  if (textMeshStars) {
    textMeshStars->gameObject().SetActive(true);
    textMeshStars->text = std::to_string(stars);
  }
  if (textMeshWelcome) textMeshWelcome->gameObject().SetActive(false);
}

void LevelSign::ShowWelcome() {
  if (star) star->SetActive(false);
  if (textMeshStars) textMeshStars->gameObject().SetActive(false);
  if (textMeshWelcome) {
    // The content's text is the table key; kept so a later language shows its own word.
    if (welcomeKey_.empty()) welcomeKey_ = textMeshWelcome->text;
    GameEngineLocalization* l = GameEngineLocalization::Instance();
    // Translating from the kept key matters because the text itself is overwritten here; without a
    // localisation service the key is shown.
    textMeshWelcome->text = l ? l->Translate(welcomeKey_) : welcomeKey_;
    textMeshWelcome->gameObject().SetActive(true);
  }
}

bool LevelSign::showsWelcome() const {
  return textMeshWelcome && textMeshWelcome->gameObject().activeSelf();
}

std::string LevelSign::starsText() const {
  return textMeshStars ? textMeshStars->text : std::string();
}

void LevelSign::Unlock() {
  changeToUnlockInSpin = true;
  Spin(true);
}

void LevelSign::Reset() {
  rotation = 0.0f;
  rotating = false;
  if (trModel) trModel->SetLocalRotation(platform::Quaternion::identity());
}

void LevelSign::Update() {
  if (!rotating) return;
  rotation += kSpinSpeed * platform::Time::deltaTime();
  // At 60 frames per second each frame adds about 16.7 degrees, so the face changes on frame 11
  // (183.3) and the turn ends on frame 22 (366.7). This test comes before the wrap to zero, so a
  // single long frame that passes 360 still changes the face.
  if (rotation >= 180.0f && changeToUnlockInSpin) {
    ShowWelcome();
    changeToUnlockInSpin = false;
  }
  if (rotation > 360.0f) {
    rotation = 0.0f;
    rotating = false;
  }
  if (trModel) trModel->SetLocalRotation(platform::Quaternion::Euler(0, rotation, 0));
}

}  // namespace kickabout
