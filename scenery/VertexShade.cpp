/*
 * Bakes a foot-to-top darkening into mesh copies for the renderers below a prop, measuring each
 * vertex's height in the root's space so that children at different offsets share one gradient.
 */
#include "scenery/VertexShade.h"

#include <algorithm>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace kickabout {

void VertexShade::Describe(platform::TypeBuilder<VertexShade>& t) {
  t.Field("footShade", &VertexShade::footShade).Field("height", &VertexShade::height);
}

void VertexShade::Apply() {
  if (applied_) return;
  applied_ = true;
  const platform::Matrix4x4 toRoot = transform().worldToLocalMatrix();
  // Keeps the division by h finite when height is zero or negative.
  const float h = std::max(height, 1e-3f);
  for (platform::MeshRenderer* mr :
       gameObject().GetComponentsInChildren<platform::MeshRenderer>(true)) {
    std::shared_ptr<const platform::Mesh> src = mr->GetMesh();
    if (!src || src->positions.empty()) continue;
    // The source is const and other renderers may hold it too, so only a copy is recoloured.
    auto copy = std::make_shared<platform::Mesh>(*src);
    const platform::Matrix4x4 m = toRoot * mr->transform().localToWorldMatrix();
    copy->colors.resize(copy->positions.size());
    for (size_t i = 0; i < copy->positions.size(); ++i) {
      const float y = m.MultiplyPoint3x4(copy->positions[i]).y;
      // With footShade 0.55 and height 2, a vertex at y = 1 gets 0.55 + 0.45 * 0.5 = 0.775.
      const float k = footShade + (1.0f - footShade) * std::clamp(y / h, 0.0f, 1.0f);
      const platform::Color base =
          i < src->colors.size() ? src->colors[i] : platform::Color::white();
      copy->colors[i] = {base.r * k, base.g * k, base.b * k, base.a};
    }
    copy->MarkChanged();
    mr->SetCustomMesh(std::move(copy));
  }
}

}  // namespace kickabout
