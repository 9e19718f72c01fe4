/*
 * Keeps enabled lights in a shared instance list, whose front entry main() returns; enabling adds
 * a light, and disabling or destroying it takes it out.
 */
#include "platform/render/Light.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/internal/InstanceList.h"

namespace platform {

Vector3 Light::direction() const { return transform().forward(); }

Light* Light::main() {
  auto& v = detail::InstanceList<Light>::items();
  return v.empty() ? nullptr : v.front();
}
void Light::OnEnable() { detail::InstanceList<Light>::Add(this); }
void Light::OnDisable() { detail::InstanceList<Light>::Remove(this); }
// Removed here as well, so the list cannot keep a pointer to a destroyed light.
Light::~Light() { detail::InstanceList<Light>::Remove(this); }

void Light::Describe(TypeBuilder<Light>& t) {
  t.Field("color", &Light::color).Field("intensity", &Light::intensity);
}

}  // namespace platform
