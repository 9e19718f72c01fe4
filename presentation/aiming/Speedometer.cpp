#include "presentation/aiming/Speedometer.h"

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"

namespace kickabout {

void Speedometer::Describe(platform::TypeBuilder<Speedometer>& t) {
  t.Field("speed", &Speedometer::speed).Field("limitedStrength", &Speedometer::limitedStrength);
}

void Speedometer::Pulsate(float startAngle) {
  needleAngle = startAngle;
  direction_ = -1.0f;
  pulsating = true;
}

void Speedometer::Update() {
  if (!pulsating) return;
  const float low = limitedStrength ? LIMITED_MIN_NEEDLE_ANGLE : MIN_NEEDLE_ANGLE;
  needleAngle += direction_ * speed * platform::Time::deltaTime();
  if (needleAngle <= low) {
    needleAngle = low;
    direction_ = 1.0f;
  } else if (needleAngle >= MAX_NEEDLE_ANGLE) {
    needleAngle = MAX_NEEDLE_ANGLE;
    direction_ = -1.0f;
  }
}

float Speedometer::GetDeviation(float maxDeviationFactor, float minDeviationFactor) const {
  if (wysiwyg) return 1.0f;
  const float n = needleAngle;
  if (n < 88.0f)
    return maxDeviationFactor - (maxDeviationFactor - 1.0f) * (n - 22.0f) / 65.0f;
  if (n > 92.0f) return 1.0f - (1.0f - minDeviationFactor) * (n - 93.0f) / 65.0f;
  return 1.0f;
}

float Speedometer::GetSimpleStrength(float minStrength, float maxStrength) const {
  const float n = platform::Mathf::Clamp(needleAngle, 22.0f, 158.0f);
  return maxStrength - (maxStrength - minStrength) * (n - 22.0f) / 136.0f;
}

}  // namespace kickabout
