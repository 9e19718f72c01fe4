/*
 * Gives the type system the names of the combine modes and the fields of a material, so that both
 * can be handled by name.
 */
#include "platform/physics/PhysicMaterial.h"

#include <span>

#include "platform/core/TypeBuilder.h"

namespace platform {

template <>
std::span<const EnumEntry<PhysicMaterialCombine>> EnumNamesOf<PhysicMaterialCombine>() {
  // Static, because the returned span only points at these entries and must stay valid after the
  // call. A new combine mode needs an entry here too.
  static const EnumEntry<PhysicMaterialCombine> v[] = {{PhysicMaterialCombine::Average, "Average"},
                                                       {PhysicMaterialCombine::Minimum, "Minimum"},
                                                       {PhysicMaterialCombine::Multiply, "Multiply"},
                                                       {PhysicMaterialCombine::Maximum, "Maximum"}};
  return v;
}

void PhysicMaterial::Describe(RecordBuilder<PhysicMaterial>& r) {
  r.Field("name", &PhysicMaterial::name)
      .Field("dynamicFriction", &PhysicMaterial::dynamicFriction)
      .Field("staticFriction", &PhysicMaterial::staticFriction)
      .Field("bounciness", &PhysicMaterial::bounciness)
      .Field("frictionCombine", &PhysicMaterial::frictionCombine)
      .Field("bounceCombine", &PhysicMaterial::bounceCombine);
}

}  // namespace platform
