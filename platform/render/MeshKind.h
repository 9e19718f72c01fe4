#pragma once
#include <span>

#include "platform/core/TypeBuilder.h"

namespace platform {

/// Which mesh a MeshRenderer draws. Extruded uses its outline and depth fields.
enum class MeshKind { Box = 0, Sphere = 1, Cylinder = 2, Capsule = 3, Quad = 4, Extruded = 5 };

template <>
inline std::span<const EnumEntry<MeshKind>> EnumNamesOf<MeshKind>() {
  static const EnumEntry<MeshKind> v[] = {{MeshKind::Box, "Box"},          {MeshKind::Sphere, "Sphere"},
                                          {MeshKind::Cylinder, "Cylinder"}, {MeshKind::Capsule, "Capsule"},
                                          {MeshKind::Quad, "Quad"},        {MeshKind::Extruded, "Extruded"}};
  return v;
}

}  // namespace platform
