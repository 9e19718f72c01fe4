/*
 * Keeps the shared list of enabled renderers: enabling adds the object, disabling takes it out.
 */
#include "platform/render/Renderer.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/internal/InstanceList.h"

namespace platform {

const std::vector<Renderer*>& Renderer::enabledRenderers() {
  return detail::InstanceList<Renderer>::items();
}
void Renderer::OnEnable() { detail::InstanceList<Renderer>::Add(this); }
void Renderer::OnDisable() { detail::InstanceList<Renderer>::Remove(this); }
// Removes again, so an object destroyed without OnDisable leaves no dangling pointer behind.
Renderer::~Renderer() { detail::InstanceList<Renderer>::Remove(this); }

void Renderer::Describe(TypeBuilder<Renderer>& t) { t.Field("sortingOrder", &Renderer::sortingOrder); }

}  // namespace platform
