#pragma once
// Surface properties of a collider. Two touching colliders combine their values with the
// stronger of their two combine modes (Average < Minimum < Multiply < Maximum).
#include <string>

namespace platform {

enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

template <class S>
class RecordBuilder;

struct PhysicMaterial {
  std::string name;
  float dynamicFriction = 0.6f;  // friction while sliding, 0..1 (what the solver uses)
  float staticFriction = 0.6f;   // kept for content; the solver uses one coefficient
  float bounciness = 0.0f;       // 0 = no bounce, 1 = no energy lost
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  /// Combines two values the way a touching pair of materials does.
  static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);

  static void Describe(RecordBuilder<PhysicMaterial>& r);
};

inline float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b,
                                     PhysicMaterialCombine modeB) {
  PhysicMaterialCombine mode = modeA > modeB ? modeA : modeB;
  switch (mode) {
    case PhysicMaterialCombine::Minimum: return a < b ? a : b;
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return a > b ? a : b;
    case PhysicMaterialCombine::Average: break;
  }
  return (a + b) * 0.5f;
}

}  // namespace platform
