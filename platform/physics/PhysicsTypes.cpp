/*
 * Registers the physics component types with the type system by asking for the type information of
 * each one.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/TypeInfo.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsDemoReporter.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

// The calls are made for their effect and the results are dropped. A new physics component needs a
// line here.
void RegisterPhysicsTypes() {
  TypeOf<Collider>();
  TypeOf<SphereCollider>();
  TypeOf<BoxCollider>();
  TypeOf<CapsuleCollider>();
  TypeOf<MeshCollider>();
  TypeOf<Rigidbody>();
  TypeOf<HingeJoint>();
  TypeOf<PhysicsDemoReporter>();
}

}  // namespace platform
