#pragma once
// Scene queries and global settings of the current runtime's physics world. Every call is for
// the main thread. Queries see colliders as of the last physics step, plus colliders added,
// reshaped or moved through their body since; a transform moved by hand is seen at the next step,
// or at once after SyncTransforms().
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  /// Everything but layer 2 ("IgnoreRaycast").
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
  static constexpr float kInfinity = 1e30f;

  /// Default (0, -9.81, 0).
  static Vector3 gravity();
  static void SetGravity(Vector3 g);
  /// Whether queries report triggers when asked with UseGlobal. Default true.
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  /// Whether rays hit the back faces of mesh triangles. Default false.
  static bool queriesHitBackfaces();
  static void SetQueriesHitBackfaces(bool hit);
  /// Contacts closing slower than this (m/s) do not bounce. Default 2.
  static float bounceThreshold();
  static void SetBounceThreshold(float speed);

  /// Hands transforms moved since the last step to the simulation, for queries made right away.
  static void SyncTransforms();

  /// Layer collision matrix: colliders on layers a and b pass through each other when ignored.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  /// Nearest hit along the ray within maxDistance. `direction` need not be normalised.
  /// A ray that starts inside a convex collider does not hit that collider.
  [[nodiscard]] static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                                    float maxDistance = kInfinity,
                                    uint32_t layerMask = kDefaultRaycastLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// True when anything is hit.
  [[nodiscard]] static bool Raycast(Vector3 origin, Vector3 direction,
                                    float maxDistance = kInfinity,
                                    uint32_t layerMask = kDefaultRaycastLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider hit (its nearest hit), nearest first.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                            float maxDistance = kInfinity,
                                            uint32_t layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// A sphere of `radius` swept from `origin` along `direction`; the first collider it touches.
  /// `hit.distance` is how far the centre travelled.
  [[nodiscard]] static bool SphereCast(Vector3 origin, float radius, Vector3 direction,
                                       RaycastHit& hit, float maxDistance = kInfinity,
                                       uint32_t layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  /// Colliders overlapping the sphere, written into `results` (lowest instance ids first when
  /// there are more than fit). Returns how many were written.
  static int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results,
                           uint32_t layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Colliders overlapping the box of `halfExtents` turned by `orientation`.
  static int OverlapBox(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                        Quaternion orientation = Quaternion::identity(),
                        uint32_t layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                              uint32_t layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace platform
