/*
 * Swings a needle between two angles and turns the angle where it stops into a strength or a
 * scatter factor. Start picks the dial for the control scheme, Pulsate begins the swing, Update
 * moves it each frame, and Fix stops it. GetDeviation and the strength getters read needleAngle,
 * not the drawn rotation, so they can be asked during the swing or after it.
 */
#include "presentation/aiming/Speedometer.h"

#include "game/course/GameProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/Image.h"

namespace kickabout {

void Speedometer::Describe(platform::TypeBuilder<Speedometer>& t) {
  t.Field("arrow", &Speedometer::arrow)
      .Field("LastStrengthIndicator", &Speedometer::lastStrengthIndicator)
      .Field("imageAufsatz", &Speedometer::imageAufsatz)
      .Field("spriteAufsatzSimple", &Speedometer::spriteAufsatzSimple)
      .Field("scaleStandard", &Speedometer::scaleStandard)
      .Field("scaleSimple", &Speedometer::scaleSimple)
      .Field("faceWysiwyg", &Speedometer::faceWysiwyg)
      .Field("limitedStrength", &Speedometer::limitedStrength)
      .Field("speed", &Speedometer::speed)
      .Field("wysiwyg", &Speedometer::wysiwyg)
      .Field("simple", &Speedometer::simple);
}

void Speedometer::Start() {
  // Without a profile the flags keep the values they already have, and the dial is chosen from
  // those.
  if (GameProfile* profile = GameProfile::Instance()) {
    wysiwyg = profile->controlMethod == ControlMethod::WYSIWYG;
    simple = profile->controlMethod == ControlMethod::Simple;
  }
  if (wysiwyg) {
    if (imageAufsatz) imageAufsatz->SetEnabled(false);
    if (arrow) arrow->gameObject().SetActive(false);
  } else if (simple && imageAufsatz && !spriteAufsatzSimple.empty()) {
    imageAufsatz->SetSprite(spriteAufsatzSimple);
  }
  if (scaleStandard) scaleStandard->SetActive(!wysiwyg && !simple);
  if (scaleSimple) scaleSimple->SetActive(simple);
  if (faceWysiwyg) faceWysiwyg->SetActive(wysiwyg);
  // Applies a marker choice made before Start ran, since markerShown_ keeps it.
  if (lastStrengthIndicator) lastStrengthIndicator->gameObject().SetActive(markerShown_);
}

void Speedometer::Update() {
  const float dt = platform::Time::deltaTime();
  if (state == SpeedometerState::Decrease) {
    // The state names follow the strength, not the angle: Decrease raises the angle, which makes
    // the kick weaker.
    needleAngle += speed * dt;
    if (needleAngle >= MAX_NEEDLE_ANGLE) {
      needleAngle = MAX_NEEDLE_ANGLE;
      state = SpeedometerState::Increase;
    }
  } else if (state == SpeedometerState::Increase) {
    needleAngle -= speed * dt;
    // Read each frame, so a needle already below 57 is put at 57 on its next step down once the
    // limit is on.
    const float low = limitedStrength ? LIMITED_MIN_NEEDLE_ANGLE : MIN_NEEDLE_ANGLE;
    if (needleAngle <= low) {
      needleAngle = low;
      state = SpeedometerState::Decrease;
    }
  } else {
    return;
  }
  TurnNeedle(needleAngle);
}

// The swing starts where the needle is shown: a stored angle left over from the last shot (or
// the 0 of a new gauge, below the scale) would otherwise be read at a kick in the first frames.
void Speedometer::Pulsate(float startAngle) {
  needleAngle = startAngle;
  TurnNeedle(startAngle);
  state = SpeedometerState::Decrease;
}

void Speedometer::Fix() {
  state = SpeedometerState::SpeedSet;
  // The marker's rotation is the needle angle less 90, so a needle at 90 leaves it unrotated.
  if (lastStrengthIndicator)
    lastStrengthIndicator->SetLocalRotation(platform::Quaternion::Euler(0, 0, needleAngle - 90.0f));
}

void Speedometer::Reset() {
  needleAngle = 90.0f;
  TurnNeedle(needleAngle);
}

// needleAngle stays as it was, so the strength getters do not notice this turn.
void Speedometer::SetAngle(float angle) { TurnNeedle(angle); }

void Speedometer::TurnNeedle(float angle) {
  if (arrow) arrow->SetLocalRotation(platform::Quaternion::Euler(0, 0, angle));
}

float Speedometer::GetDeviation(float factorAtStrongEnd, float factorAtWeakEnd) const {
  if (wysiwyg) return 1.0f;
  const float a = needleAngle;
  // With 1.2 at the strong end, 22 degrees gives 1.2 and 54.5 gives 1.2 - 0.2 * 32.5 / 65 = 1.1.
  if (a < 88.0f) return factorAtStrongEnd + (1.0f - factorAtStrongEnd) * (a - 22.0f) / 65.0f;
  if (a > 92.0f) return 1.0f + (factorAtWeakEnd - 1.0f) * (a - 93.0f) / 65.0f;
  return 1.0f;
}

float Speedometer::GetSimpleStrength(float minStrength, float maxStrength) const {
  const float a = platform::Mathf::Clamp(needleAngle, MIN_NEEDLE_ANGLE, MAX_NEEDLE_ANGLE);
  // Halfway at 90 degrees on the [0.1, 1] range: 1 - 0.9 * 68 / 136 = 0.55.
  return maxStrength + (minStrength - maxStrength) * (a - MIN_NEEDLE_ANGLE) /
                           (MAX_NEEDLE_ANGLE - MIN_NEEDLE_ANGLE);
}

float Speedometer::GetStrength() const {
  return GetSimpleStrength(kSpeedometerMinStrength, kSpeedometerMaxStrength);
}

void Speedometer::Show(bool show) { gameObject().SetActive(show); }

void Speedometer::ShowLastStrengthIndicator(bool show) {
  if (show && wysiwyg) return;
  markerShown_ = show;
  if (lastStrengthIndicator) lastStrengthIndicator->gameObject().SetActive(show);
}

bool Speedometer::lastStrengthIndicatorShown() const { return markerShown_; }

}  // namespace kickabout
